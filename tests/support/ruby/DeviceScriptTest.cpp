/*
 * Points the fake platform's user-data root at "userdata" in the temporary folder and turns on
 * making user-data folders.
 */
#include "tests/support/ruby/DeviceScriptTest.h"

namespace test
{

DeviceScriptTest::DeviceScriptTest()
{
    m_platform->m_userDataRoot = UserData();
    m_platform->m_makesUserData = true;
}

} // namespace test
