#include "install/surec.h"
#include "local/disa.h"

namespace tk::local {

void dosyayiGoster(const std::string& yol) { (void)install::surecBaslat("explorer", {"/select,", yol}); }

}  // namespace tk::local
