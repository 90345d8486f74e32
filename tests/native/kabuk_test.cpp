#include <gtest/gtest.h>

#include <string>

#include "core/varlik.h"
#include "ayarlar.h"
#include "window/kabuk.h"
#include "yer_tutucu.h"

using tk::test::hepsiniDegistir;
using tk::test::kacKez;

namespace {

constexpr std::string_view alanYeri = "{{SATICI_ALANI}}";
constexpr std::string_view girisYeri = "{{GIRIS_ALANLARI}}";

}  // namespace

TEST(KabukBetigi, SaticiAlaniYazilirVeYerTutucuKalmaz) {
    const std::string ham = tk::core::varlikMetni("kabuk.js");
    // The carried file must hold the placeholder, not a domain of its own: otherwise a build
    // with another vendor domain would keep routing links by the old one.
    ASSERT_EQ(kacKez(ham, alanYeri), 1u);
    ASSERT_EQ(kacKez(ham, girisYeri), 1u);
    ASSERT_EQ(kacKez(ham, tk::ayar::saticiAlani), 0u);

    const std::string betik = tk::window::kabukBetigi();
    EXPECT_EQ(kacKez(betik, "{{"), 0u);
    EXPECT_NE(betik.find("'" + std::string(tk::ayar::saticiAlani) + "'"), std::string::npos);
    EXPECT_NE(betik.find("'" + std::string(tk::ayar::girisAlanlari) + "'.split(',')"), std::string::npos);
    // Nothing else changes: the rest of the script is the carried file byte for byte.
    EXPECT_EQ(betik, hepsiniDegistir(hepsiniDegistir(ham, alanYeri, tk::ayar::saticiAlani), girisYeri,
                                     tk::ayar::girisAlanlari));
}
