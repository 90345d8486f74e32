#include "local/erken_okuma.h"

#include <utility>

#include "local/veri_imza.h"

namespace tk::local {

erkenOkuma::erkenOkuma(std::string ad) : ad_(std::move(ad)) {
    okuma_ = std::async(std::launch::async, [ad = ad_] {
        sonuc s;
        s.belge = belgeOku(ad);
        s.imza = veriImzasi(ad);
        return s;
    });
}

erkenOkuma::~erkenOkuma() { bekle(); }

void erkenOkuma::bekle() {
    std::lock_guard kilit(m_);
    if (okuma_.valid()) okuma_.wait();
}

okunanBelge erkenOkuma::al(std::string_view ad) {
    std::unique_lock kilit(m_);
    if (ad != ad_ || !okuma_.valid()) {
        kilit.unlock();
        return belgeOku(ad);
    }
    sonuc s = okuma_.get();
    kilit.unlock();
    // Written, replaced or removed since: the read ahead is out of date.
    if (s.imza.empty() || s.imza != veriImzasi(ad)) return belgeOku(ad);
    return std::move(s.belge);
}

}  // namespace tk::local
