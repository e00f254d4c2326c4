#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace orv::cli {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffers = 1; // also: refused by the device, verification failed
inline constexpr int kExitUsage = 2;   // usage or file error
inline constexpr int kExitNoDevice = 3;

// A command failed in a way the user must hear about; main prints it on stderr and exits with `code`.
struct CommandError {
    std::string message;
    int code = kExitUsage;
};

// Each command file registers a function that adds its subcommands to the app. The
// callbacks they install store their exit code in `exitCode`.
using CommandAdder = std::function<void(CLI::App& app, int& exitCode)>;

struct CliRegistrar {
    CliRegistrar(int order, CommandAdder adder);
};

std::vector<std::pair<int, CommandAdder>>& CommandAdders();

} // namespace orv::cli
