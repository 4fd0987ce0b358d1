// A model read on a worker thread: the caller's event loop keeps running, and Cancel stops the
// reading between products.

#include "app/drawing/ModelLoading.h"

#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;

// An IFC file of `count` columns on one storey: enough products that reading takes a while.
QString writeColumns(const QTemporaryDir& folder, int count)
{
    // The fixture is kept up to #100= for the records that the columns refer to but that are not
    // written here, such as the placement #42 and the storey #43.
    QFile fixture(QStringLiteral(TARNIC_TEST_DATA_DIR "/ifc/broken-product-ifc2x3.ifc"));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray text = fixture.readAll();
    text.truncate(text.indexOf("#100="));
    QByteArray columns, list;
    for (int i = 0; i < count; ++i) {
        // Each column has a block of ten record numbers and uses the first five: column 2 takes
        // #1020 to #1024. Starting at 1000 keeps them clear of the shared records in the nineties.
        const int n = 1000 + i * 10;
        // The columns stand on a grid 100 wide, 1000 apart. Each arg call fills the lowest marker
        // still open, so the calls must follow the marker numbers.
        columns += QStringLiteral("#%1=IFCCARTESIANPOINT((%2,%3,0.));\n#%4=IFCAXIS2PLACEMENT3D(#%1,$,$);\n"
                                  "#%5=IFCLOCALPLACEMENT(#42,#%4);\n")
                       .arg(n)
                       .arg((i % 100) * 1000)
                       .arg((i / 100) * 1000)
                       .arg(n + 1)
                       .arg(n + 2)
                       .toLatin1();
        // '1Col' and 18 padded digits make the 22 characters of an IFC identifier, different for
        // each column.
        columns += QStringLiteral("#%1=IFCPRODUCTDEFINITIONSHAPE($,$,(#92));\n"
                                  "#%2=IFCCOLUMN('1Col%3',#5,'Column',$,$,#%4,#%1,$);\n")
                       .arg(n + 3)
                       .arg(n + 4)
                       .arg(i, 18, 10, QLatin1Char('0'))
                       .arg(n + 2)
                       .toLatin1();
        list += (list.isEmpty() ? "#" : ",#") + QByteArray::number(n + 4);
    }
    // One 300 by 300 profile extruded by 2800 serves as the shape of every column, so each is a
    // box of 12 triangles.
    text += "#90=IFCRECTANGLEPROFILEDEF(.AREA.,$,#27,300.,300.);\n#27=IFCAXIS2PLACEMENT2D(#26,$);\n"
            "#26=IFCCARTESIANPOINT((0.,0.));\n#91=IFCEXTRUDEDAREASOLID(#90,#23,#21,2800.);\n"
            "#92=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#91));\n";
    text += columns;
    text += "#99=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained00000000009',#5,$,$,(" + list + "),#43);\n";
    text += "ENDSEC;\nEND-ISO-10303-21;\n";
    const QString path = folder.filePath(QStringLiteral("columns.ifc"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

TEST(ModelLoadingTest, TheEventLoopRunsWhileTheModelIsRead)
{
    QTemporaryDir folder;
    const QString path = writeColumns(folder, 3000);
    QWidget window;
    bool eventsHandled = false;
    ImportResult nested;
    // A zero timer fires only when an event loop runs on this thread, which here happens inside
    // the outer load. The second load therefore starts while the first is still busy.
    QTimer::singleShot(0, &window, [&] {
        eventsHandled = true;
        nested = LoadModelInBackground(path, nullptr); // refused, not nested
    });
    const ImportResult result = LoadModelInBackground(path, &window);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    EXPECT_EQ(result.Model->Entities.size(), 3000u);
    EXPECT_TRUE(eventsHandled);
    EXPECT_FALSE(nested.Model);
    EXPECT_TRUE(nested.Error.contains(QStringLiteral("another model is being read")));
    // 3000 boxes of 12 triangles each.
    EXPECT_EQ(
        ImportStatusText(result.Report, *result.Model), QStringLiteral("3000 products, 36000 triangles"));
}

TEST(ModelLoadingTest, CancelInTheProgressDialogStopsTheReading)
{
    QTemporaryDir folder;
    const QString path = writeColumns(folder, 3000);
    QWidget window;
    // By the time the timer fires, the loader must have created its dialog as a child of the
    // window. Emitting canceled has the same effect as the dialog's button.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = window.findChild<QProgressDialog*>();
        ASSERT_TRUE(dialog);
        QMetaObject::invokeMethod(dialog, "canceled");
    });
    const ImportResult result = LoadModelInBackground(path, &window);
    // Cancelling is not a failure: the flag is set and the error stays empty, so a caller can tell
    // the two apart.
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Model);
    EXPECT_TRUE(result.Error.isEmpty());
}

TEST(ModelLoadingTest, StatusCountsProductsWithoutGeometry)
{
    ImportReport report;
    report.Products = 5;
    report.WithoutGeometry = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The product count is printed as reported, without subtracting those that lack geometry.
    EXPECT_EQ(ImportStatusText(report, DrawingModel()),
        QStringLiteral("5 products, 0 triangles, 3 products without geometry"));
    // With a single name left the text must switch to the singular.
    report.WithoutGeometry.resize(1);
    EXPECT_EQ(ImportStatusText(report, DrawingModel()),
        QStringLiteral("5 products, 0 triangles, 1 product without geometry"));
}

} // namespace
