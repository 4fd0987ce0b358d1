#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace Tarnic::Tools {

// The host's named pictures (toolbar, pad, movie buttons, section handle, layer and markup icons),
// drawn by the host itself on first use and kept. Names compare ignoring case, and "/" may stand for
// the "\" of names such as "CG\cut". UI thread only.
//
// Besides the pictures named by their callers, the window toolbar has 24 × 24 icons "CG\docking",
// "CG\parts", "CG\scene", "CG\option", "CG\layer", "CG\movie", "CG\fit", "CG\print", "CG\measure",
// "CG\capture", "CG\controller", "CG\reset", "CG\previous" and "CG\next".
class Images
{
public:
    // A null image when the name is unknown.
    static QImage GetOther(const QString& name);
    static bool Contains(const QString& name);
    static QStringList Names();
};

} // namespace Tarnic::Tools
