#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace Tarnic::Shading {

// Writes pictures as Motion-JPEG into an AVI file. The file is written beside the target under a
// temporary name and takes the target's name only when Close succeeds, so a failed or abandoned
// export never leaves a partial file (nor spoils an older file of that name). Pictures are
// converted and encoded on a worker thread while the caller draws the next one.
class AVICreator
{
public:
    AVICreator();
    ~AVICreator(); // abandons the file unless Close succeeded
    AVICreator(const AVICreator&) = delete;
    AVICreator& operator=(const AVICreator&) = delete;

    // Size in pixels (even, 16 .. 8192), pictures per second, the expected picture count (a
    // hint only) and the quality 1 .. 100 (higher is better). False with Error() when the file
    // cannot be made.
    bool Open(const QString& fileName, int width, int height, int framesPerSecond, int count, int quality);
    // Queues picture index (in order); a picture of another size is scaled. Waits while the
    // encoder is behind. False once anything failed.
    bool SetBitmap(int index, const QImage& image);
    // Encodes what is queued, finishes the file and gives it the target's name.
    bool Close();
    // Stops and deletes the partial file.
    void Abort();

    bool IsOpen() const;
    QString Error() const;
    int WrittenCount() const;

    // The JPEG quantiser (2 best .. 31) for a quality value.
    static int Quantiser(int quality);
    // The temporary file written for a target.
    static QString PartialFileName(const QString& fileName);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Tarnic::Shading
