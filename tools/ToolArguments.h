#pragma once
// ToolArguments: a tool's command line split into its options and the arguments in their places,
// so that `-h` or `--help` may stand anywhere, and the checks of a number argument. A tool prints
// its usage on standard output and exits 0 when asked for it, and prints it on standard error and
// exits 2 for an argument it does not take, before it writes anything.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct ToolArguments {
    bool unknownOption = false;  // a word starting with '-' that the tool does not take
    std::vector<std::string> positional;

    // Asked for its usage (-h or --help anywhere), the tool prints it on standard output and
    // exits 0 here.
    ToolArguments(int argc, char** argv, const char* usage) : usage_(usage) {
        bool help = false;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "-h" || a == "--help")
                help = true;
            else if (a.size() > 1 && a[0] == '-')
                unknownOption = true;
            else
                positional.push_back(a);
        }
        if (help) {
            std::fputs(usage_, stdout);
            std::exit(0);
        }
    }

    // For an argument the tool does not take: the usage on standard error, and main's exit code.
    int wrong() const {
        std::fputs(usage_, stderr);
        return 2;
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

private:
    const char* usage_;
};
