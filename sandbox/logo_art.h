#pragma once

#include <QByteArray>
#include <QString>

namespace sandbox {

// A small PNG logo for a demo biller: its initials in white on a rounded tile of the given
// colour ("#RRGGBB"). Drawn with a built-in pixel font so that no font files or display are
// needed.
QByteArray drawLogoPng(const QString &billerName, const QString &color);

} // namespace sandbox
