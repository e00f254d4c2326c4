// The udev rule we install must be valid udev syntax, must match the very device the editor opens,
// must grant access to nothing else, and must run before the seat rules act on its uaccess tag.
#include "HidBackend.h"
#include "HidapiBackend.h"
#include "USB_Comm.h"
#include "UnopenedHidBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace orv::test {
namespace {

struct Term {
    std::string key; // ATTRS{idVendor}, TAG, ...
    std::string op;  // ==, !=, =, +=, -=, :=
    std::string value;
};

// One rule line as its comma-separated terms; empty when a part of the line is no term.
std::vector<Term> ParseRule(const std::string& line) {
    static const std::regex term(R"re(\s*([A-Z_]+(?:\{[^}"]+\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$))re");
    std::vector<Term> terms;
    auto at = line.cbegin();
    std::smatch m;
    while (at != line.cend()) {
        if (!std::regex_search(at, line.cend(), m, term, std::regex_constants::match_continuous)) return {};
        terms.push_back({m[1], m[2], m[3]});
        at = m[0].second;
    }
    return terms;
}

std::string Hex4(std::uint16_t v) {
    char text[5];
    std::snprintf(text, sizeof text, "%04x", v);
    return text;
}

TEST(UdevRule, MatchesTheDeviceTheEditorOpensAndGrantsNothingElse) {
    UnopenedHidBackend backend; // records the ids the transport asks for
    USB_Comm usb(backend);
    ASSERT_FALSE(usb.Connect());
    ASSERT_NE(backend.vendor, 0);
    const std::string vendor = Hex4(backend.vendor);
    const std::string product = Hex4(backend.product);

    const std::filesystem::path file(ORV_UDEV_RULE);
    // The permission message names this file; the number orders it before 73-seat-late.rules.
    EXPECT_EQ(file.filename(), kUdevRuleName);
    EXPECT_LT(std::stoi(file.filename().string()), 73);

    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::map<std::string, std::map<std::string, std::string>> grants; // subsystem -> assignments
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        const std::vector<Term> terms = ParseRule(line);
        ASSERT_FALSE(terms.empty()) << "line " << lineNo << " is not udev syntax: " << line;
        std::map<std::string, std::string> match, assign;
        for (const Term& t : terms) {
            if (t.op == "==") match[t.key] = t.value;
            else if (t.op != "!=") assign[t.key] = t.value;
        }
        // Every rule that grants something is limited to this one device.
        EXPECT_EQ(match["ATTRS{idVendor}"], vendor) << "line " << lineNo;
        EXPECT_EQ(match["ATTRS{idProduct}"], product) << "line " << lineNo;
        grants[match["SUBSYSTEM"]] = assign;
    }
    // The editor opens the device through hidraw: the seat user and the group plugdev may read and write it.
    ASSERT_TRUE(grants.count("hidraw"));
    EXPECT_EQ(grants["hidraw"]["TAG"], "uaccess");
    EXPECT_EQ(grants["hidraw"]["MODE"], "0660");
    EXPECT_EQ(grants["hidraw"]["GROUP"], "plugdev");
}

TEST(UdevRule, ParserRefusesWhatUdevWouldNot) {
    EXPECT_EQ(ParseRule(R"(SUBSYSTEM=="hidraw", TAG+="uaccess")").size(), 2u);
    EXPECT_EQ(ParseRule(R"(ATTRS{idVendor}=="1210")").size(), 1u);
    for (const char* bad : {R"(SUBSYSTEM=="hidraw" TAG+="uaccess")", R"(SUBSYSTEM==hidraw)", R"(SUBSYSTEM=="hidraw)",
                            R"(subsystem=="hidraw")", R"(SUBSYSTEM=="hidraw",, TAG+="uaccess")"})
        EXPECT_TRUE(ParseRule(bad).empty()) << bad;
}

} // namespace
} // namespace orv::test
