/*
 * Runs the server tests under GoogleTest after reading an optional --backend= argument into the
 * shared fixture. Any backend name other than sqlite or postgresql ends the run with exit status
 * 2.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--backend=", 10) == 0)
            kartimba::test::setBackendName(argv[i] + 10);
    }
    const std::string& backend = kartimba::test::backendName();
    if (backend != "sqlite" && backend != "postgresql") {
        std::cerr << "--backend must be sqlite or postgresql\n";
        return 2;
    }
    std::cout << "server tests against " << backend << std::endl;
    return RUN_ALL_TESTS();
}
