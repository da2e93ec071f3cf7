// The script of skreel-sim: one command a line, each run when a message
// loop of the program has nothing else to do.
#pragma once

#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

class SimScript {
public:
    SimScript(std::istream& in, std::FILE* dumps) : in_(in), dumps_(dumps) {}

    // The headless display's idle handler: runs the next command. At the
    // end of the script, or at a bad line, asks the program to close.
    bool RunNext();

    // A bad line was met.
    bool Failed() const { return failed_; }

private:
    bool Execute(std::string_view command, std::string_view argument, std::string* error);

    std::istream& in_;
    std::FILE* dumps_;
    int lineNumber_ = 0;
    bool failed_ = false;
    bool closing_ = false;
};
