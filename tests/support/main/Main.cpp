#include "tests/support/SingletonReset.h"

#include <gmock/gmock.h>

// The main of every test program: GoogleTest's, with the services reset after each test.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new test::SingletonReset);
    return RUN_ALL_TESTS();
}
