/*
 * Shows a file selected in Explorer, and does nothing when the Windows folder cannot be
 * determined.
 */
#include "install/surec.h"
#include "local/disa.h"

namespace tk::local {

void dosyayiGoster(const std::string& yol) {
    const std::string program = install::sistemProgrami(install::sistemKlasoru::Windows, "explorer.exe");
    if (!program.empty()) (void)install::surecBaslat(program, {"/select,", yol});
}

}  // namespace tk::local
