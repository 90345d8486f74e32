#pragma once
namespace tk::app {
// Defined in a source generated for each executable (the single-app key it was built with).
extern const char* const tekilAnahtarDegeri;
}  // namespace tk::app
