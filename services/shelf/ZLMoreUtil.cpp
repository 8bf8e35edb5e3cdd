#include "services/shelf/ZLMoreUtil.h"

namespace org::tuv::utils::morebtn {

void ZLMoreUtil::setMore(const std::string&, const std::string&, platform::Stage*, double,
                         double) {}

void ZLMoreUtil::dispose() {}

}  // namespace org::tuv::utils::morebtn
