#include "platform/i18n.h"

namespace qv {

std::string Tr(std::string_view english) { return std::string(english); }

}  // namespace qv
