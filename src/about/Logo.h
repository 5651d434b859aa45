#pragma once
// The product logo of the About box, drawn in code.

#include <QPixmap>

namespace about {

inline constexpr int LogoWidth = 250;
inline constexpr int LogoHeight = 38;

QPixmap productLogo();

} // namespace about
