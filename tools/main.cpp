#include "tools/tabletool.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Progress is shown only while standard error is a terminal.
    return TableTool::run(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
