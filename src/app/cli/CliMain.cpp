/*
 * Collects, through static CliRegistrar objects in the command files, functions that each add
 * subcommands. main sorts them by their order number, adds them, and parses, which runs the chosen
 * command's callback. Parse errors, CommandError and other exceptions become exit codes here, and
 * an unwritable standard output turns success into failure.
 */
#include "CliRegistry.h"

#include <algorithm>
#include <iostream>

namespace orv::cli {

std::vector<std::pair<int, CommandAdder>>& CommandAdders() {
    // A function-local static is built on first use, so registrars constructed during other files'
    // static initialization always find it ready.
    static std::vector<std::pair<int, CommandAdder>> adders;
    return adders;
}

CliRegistrar::CliRegistrar(int order, CommandAdder adder) {
    CommandAdders().emplace_back(order, std::move(adder));
}

} // namespace orv::cli

int main(int argc, char** argv) {
    using namespace orv::cli;
    CLI::App app{"orvanta-cli: preset files, the device and the response curves of the Orvanta editor"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "orvanta-cli " ORVANTA_VERSION, "Print the version and exit");
    int exitCode = kExitOk;

    auto& adders = CommandAdders();
    // stable_sort keeps registration order among adders with equal order numbers.
    std::stable_sort(adders.begin(), adders.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, add] : adders)
        add(app, exitCode);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = app.exit(e);
        // app.exit prints the help, version or error text; its zero (help or version) stays 0, and
        // any parse error becomes kExitUsage.
        return rc == 0 ? 0 : kExitUsage;
    } catch (const CommandError& e) {
        std::cerr << "orvanta-cli: " << e.message << '\n';
        return e.code;
    } catch (const std::exception& e) {
        std::cerr << "orvanta-cli: " << e.what() << '\n';
        return kExitUsage;
    }
    // Output that never reached its reader is a failure, not a success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvanta-cli: cannot write to standard output\n";
        return kExitUsage;
    }
    // Set by the command callback that ran during parse.
    return exitCode;
}
