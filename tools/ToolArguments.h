#pragma once
// ToolArguments: a tool's command line split into its options and the arguments in their places,
// so that `-h` or `--help` may stand anywhere, and the checks of a number argument. A tool prints
// its usage on standard output and exits 0 when asked for it, and prints it on standard error and
// exits 2 for an argument it does not take, before it writes anything.
#include <cstdlib>
#include <string>
#include <vector>

struct ToolArguments {
    bool help = false;
    bool unknownOption = false;  // a word starting with '-' that the tool does not take
    std::vector<std::string> positional;

    ToolArguments(int argc, char** argv) {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "-h" || a == "--help")
                help = true;
            else if (a.size() > 1 && a[0] == '-')
                unknownOption = true;
            else
                positional.push_back(a);
        }
    }

    // A whole number or a decimal, all of the argument.
    static bool number(const std::string& s, double& v) {
        char* end = nullptr;
        v = std::strtod(s.c_str(), &end);
        return end != s.c_str() && *end == 0;
    }
    static bool whole(const std::string& s, int& v) {
        char* end = nullptr;
        const long n = std::strtol(s.c_str(), &end, 10);
        v = static_cast<int>(n);
        return end != s.c_str() && *end == 0 && n == v;
    }
};
