/*
 * Passes the arguments after the program name to runProgram and returns its exit code.
 */
#include <string>
#include <vector>

#include "program.h"

int main(int argc, char** argv) {
    return runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
