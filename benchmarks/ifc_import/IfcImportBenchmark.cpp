// Reads a generated IFC building (or a given IFC file) with the exact IFC reader and with Assimp,
// each in a child process of its own, and prints products, triangles, wall-clock time and peak
// resident memory of each.
//
//   ifc_import_benchmark [--products N] [FILE.ifc]

#include "GeneratedBuilding.h"
#include "app/drawing/ModelImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace Tarnic::Drawing;

struct Figures
{
    int Products = 0, WithGeometry = 0, Entities = 0;
    long long Triangles = 0;
    double Seconds = 0;
    bool Read = false;
};

// Runs the import in a child; its figures come back through a pipe, its peak memory from wait4.
bool runChild(const QString& path, bool exact, Figures& figures, long& peakKb)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        QElapsedTimer timer;
        timer.start();
        const ImportResult result = exact ? ImportIfcModel(path) : ImportAssimpModel(path);
        Figures f;
        f.Seconds = double(timer.nsecsElapsed()) / 1e9;
        f.Read = bool(result.Model);
        f.Products = result.Report.Products;
        f.WithGeometry = result.Report.WithGeometry;
        if (result.Model) {
            f.Entities = int(result.Model->Entities.size());
            f.Triangles = result.Model->TriangleCount();
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(result.Error));
        }
        (void)!write(fds[1], &f, sizeof f);
        _exit(0);
    }
    close(fds[1]);
    const bool received = read(fds[0], &figures, sizeof figures) == ssize_t(sizeof figures);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakKb = usage.ru_maxrss;
    return received && WIFEXITED(status);
}

} // namespace

int main(int argc, char** argv)
{
    int products = 30000;
    QString path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--products") == 0 && i + 1 < argc)
            products = std::atoi(argv[++i]);
        else
            path = QString::fromLocal8Bit(argv[i]);
    }
    QTemporaryDir folder;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("generated.ifc"));
        // Written in a child too, so the parent stays small for the measurements.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(WriteGeneratedBuilding(path, products) ? 0 : 1);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("generated building: about %d products, %lld MB\n", products,
            (long long)(QFileInfo(path).size() / (1024 * 1024)));
    }
    std::printf("%-8s %9s %9s %9s %11s %9s %10s\n", "reader", "products", "meshed", "entities", "triangles",
        "seconds", "peak MB");
    for (const bool exact : {true, false}) {
        Figures f;
        long peakKb = 0;
        if (!runChild(path, exact, f, peakKb) || !f.Read) {
            std::printf("%-8s failed\n", exact ? "IFC++" : "Assimp");
            continue;
        }
        std::printf("%-8s %9d %9d %9d %11lld %9.2f %10.0f\n", exact ? "IFC++" : "Assimp", f.Products,
            f.WithGeometry, f.Entities, f.Triangles, f.Seconds, double(peakKb) / 1024.0);
    }
    return 0;
}
