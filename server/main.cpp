/*
 * Passes the arguments and standard streams to runCli; its result is the exit status.
 */
#include "cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    return kartimba::runCli(argc, argv, std::cin, std::cout, std::cerr);
}
