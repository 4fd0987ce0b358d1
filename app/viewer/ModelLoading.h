#pragma once

#include "app/drawing/ModelImport.h"

class QWidget;

namespace Tarnic::Viewer {

// Imports a model on a worker thread while the caller's event loop keeps running; with a parent
// window a progress dialog with Cancel shows (window-modal), cancelling between products.
Drawing::ImportResult LoadModelInBackground(const QString& path, QWidget* parent);

// The status line after an import: "1 234 products, 56 789 triangles, 3 products without geometry".
QString ImportStatusText(const Drawing::ImportReport& report, const Drawing::DrawingModel& model);

} // namespace Tarnic::Viewer
