#include "services/banner/BanerNewApp.h"

namespace org::zel::utils::banerapp {

void BanerNewApp::init(const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, platform::Stage*, int, int) {}

void BanerNewApp::dispose() {}

}  // namespace org::zel::utils::banerapp
