#include "local/erken_okuma.h"

#include <utility>

#include "local/veri_imza.h"

namespace tk::local {

erkenOkuma::erkenOkuma(std::string ad) : ad_(std::move(ad)) {
    okuma_ = std::async(std::launch::async, [ad = ad_] {
        sonuc s;
        const std::string once = veriImzasi(ad);
        s.belge = belgeOku(ad);
        s.imza = veriImzasi(ad);
        // A file replaced while it was read may have been read before or after the change; the
        // mark would then vouch for a text that is not the file's. Healing rewrites the file
        // itself, and only when nobody else has saved meanwhile.
        if (s.belge.durum == BelgeDurumu::Saglam && s.imza != once) s.imza.clear();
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
