#pragma once

#include "ModelImport.h"

class QWidget;

namespace Tarnic::Drawing {

// Imports a model on a worker thread while the caller's event loop keeps running; with a parent
// window a progress dialog with Cancel shows (window-modal), cancelling between products.
ImportResult LoadModelInBackground(const QString& path, QWidget* parent);

// The status line after an import: "1 234 products, 56 789 triangles, 3 products without geometry".
QString ImportStatusText(const ImportReport& report, const DrawingModel& model);

} // namespace Tarnic::Drawing
