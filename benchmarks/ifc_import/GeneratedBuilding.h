#pragma once

#include <QString>

// Writes an IFC2X3 building of about `products` products: storeys of bays, each with a slab, two
// walls (one with an opening), a column and four hollow pipe segments, all contained in their
// storey. False when the file cannot be written.
bool WriteGeneratedBuilding(const QString& path, int products);
