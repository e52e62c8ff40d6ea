/*
 * Points the preference folder at a newly made temporary one and undoes that on destruction.
 */
#include "headless/TempPrefDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "platform/PreferencePaths.h"

namespace headless {

TempPrefDir::TempPrefDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "miv-pref-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    // mkdtemp has written the real name over the X's in place.
    path_ = tmpl;
    platform::setPreferenceDir(path_);
}

TempPrefDir::~TempPrefDir() {
    platform::setPreferenceDir({});
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace headless
