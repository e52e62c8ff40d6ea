// Test support: the headless stage harness and the fakes of the platform services.
namespace testsupport {
const char* const SUPPORT_NAME = "miv-test-support";
}
