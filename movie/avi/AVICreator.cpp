/*
 * Encodes queued pictures to Motion-JPEG with FFmpeg and muxes them into an AVI file. Open builds
 * the muxer, encoder and scaler and then starts a worker; SetBitmap feeds a bounded queue that the
 * worker empties picture by picture. Close lets the worker finish the queue, flushes the encoder,
 * writes the trailer and renames the partial file, whereas Abort drops what is queued and deletes
 * it. One mutex and one condition variable guard the queue, the flags and the error text. The
 * FFmpeg objects need no lock, because the caller touches them only before the worker starts or
 * after it is joined.
 */
#include "movie/avi/AVICreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Tarnic::Shading {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AVICreator", text);
}

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Pictures waiting for the encoder: enough to overlap drawing and encoding, few enough that a
// large size does not pile up memory.
constexpr std::size_t QueueLength = 3;

} // namespace

class AVICreator::Impl
{
public:
    // Joins a running worker, since destroying a joinable std::thread ends the program. After
    // Close this does nothing, so a finished file stays.
    ~Impl() { Abort(); }

    bool Open(const QString& fileName, int width, int height, int rate, int quality);
    bool Queue(int index, const QImage& image);
    bool Close();
    void Abort();

    bool open = false;
    QString error; // under mutex while the worker runs
    // Atomic because WrittenCount reads it without the mutex while the worker counts.
    std::atomic<int> written = 0;

    std::mutex mutex;

private:
    void Run();
    bool Encode(const QImage& image, int64_t pts);
    bool Drain();
    void Fail(const QString& text);
    void Free();
    void StopWorker();

    QString target, partial;
    int width = 0, height = 0, quantiser = 2;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    std::thread worker;
    // Serves both directions, room in the queue for the caller and work or an end signal for the
    // worker, so each waiter tests its own condition again after waking.
    std::condition_variable changed;
    std::deque<std::pair<int, QImage>> queue;
    // Ends the worker once the queue is empty, whereas failed ends it with pictures still waiting.
    bool finishing = false;
    bool failed = false;
    // Counted in units of the codec's time base, one per picture: at 25 pictures per second, 50
    // stands for second 2.
    int64_t nextPts = 0;
};

bool AVICreator::Impl::Open(const QString& fileName, int w, int h, int rate, int quality)
{
    // An export still open is dropped first, so no worker runs while the state below is reset
    // without the lock.
    Abort();
    error.clear();
    written = 0;
    failed = false;
    finishing = false;
    nextPts = 0;
    // The sizes must be even because the 4:2:0 pixel format stores colour at half the width and
    // half the height.
    if (w < 16 || h < 16 || w > 8192 || h > 8192 || w % 2 || h % 2) {
        error = tr("The picture size %1×%2 cannot be written (even sizes from 16 to 8192).").arg(w).arg(h);
        return false;
    }
    if (rate < 1 || rate > 1000) {
        error = tr("The frame rate %1 cannot be written.").arg(rate);
        return false;
    }
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || info.isDir()) {
        error = tr("\"%1\" is not a file name.").arg(fileName);
        return false;
    }
    // Made absolute so that a later change of the working directory cannot separate the partial
    // file from its target.
    target = info.absoluteFilePath();
    partial = PartialFileName(target);
    width = w;
    height = h;
    quantiser = Quantiser(quality);

    // This setting holds for the whole process, not just for this writer.
    av_log_set_level(AV_LOG_ERROR);
    const QByteArray path = QFile::encodeName(partial);
    // The format is named outright because the path ends in ".part", from which FFmpeg could not
    // tell the container.
    int code = avformat_alloc_output_context2(&format, nullptr, "avi", path.constData());
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (code < 0 || !format || !encoder) {
        Fail(
            tr("The AVI writer is not available: %1").arg(code < 0 ? avError(code) : tr("no MJPEG encoder")));
        Free();
        return false;
    }
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!stream || !codec || !frame || !packet) {
        Fail(tr("Out of memory."));
        Free();
        return false;
    }
    codec->width = w;
    codec->height = h;
    // One tick lasts exactly one picture, which is why Run can simply count upwards for the
    // timestamps.
    codec->time_base = AVRational{1, rate};
    codec->framerate = AVRational{rate, 1};
    codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    codec->color_range = AVCOL_RANGE_JPEG;
    // A fixed quantiser: the quality setting decides the picture, not a bit rate.
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * quantiser;
    // With both limits equal the encoder has no room to vary the quantiser; quality 90, for
    // example, pins it to 5.
    codec->qmin = codec->qmax = quantiser;
    // Must be decided before avcodec_open2, which reads the flags.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The stream takes its parameters from the opened codec, since opening can still fill some of
    // them in.
    if ((code = avcodec_open2(codec, encoder, nullptr)) < 0
        || (code = avcodec_parameters_from_context(stream->codecpar, codec)) < 0) {
        Fail(tr("The MJPEG encoder cannot be opened: %1").arg(avError(code)));
        Free();
        return false;
    }
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    // Format and size have to be set before av_frame_get_buffer, which derives the buffer sizes
    // from them.
    frame->format = codec->pix_fmt;
    frame->width = w;
    frame->height = h;
    if ((code = av_frame_get_buffer(frame, 0)) < 0) {
        Fail(tr("Out of memory: %1").arg(avError(code)));
        Free();
        return false;
    }
    if ((code = avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE)) < 0) {
        Fail(tr("\"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(target), avError(code)));
        Free();
        return false;
    }
    if ((code = avformat_write_header(format, nullptr)) < 0) {
        Fail(tr("\"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(target), avError(code)));
        Free();
        // Comes after Free, which closes the file; some platforms refuse to delete an open one.
        QFile::remove(partial);
        return false;
    }
    open = true;
    // Started last, when all that Encode and Drain use is in place.
    worker = std::thread([this] { Run(); });
    return true;
}

bool AVICreator::Impl::Queue(int index, const QImage& image)
{
    if (!open)
        return false;
    std::unique_lock lock(mutex);
    // Blocks the caller while three pictures wait. A failure also ends the wait, or the caller
    // would hang on a worker that has already left.
    changed.wait(lock, [this] { return failed || queue.size() < QueueLength; });
    if (failed)
        return false;
    // Copying a QImage shares its pixels until one side writes, so queueing is cheap.
    queue.emplace_back(index, image);
    changed.notify_all();
    return true;
}

void AVICreator::Impl::Run()
{
    for (;;) {
        std::pair<int, QImage> item;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return failed || finishing || !queue.empty(); });
            // On finishing, the worker returns only when the queue is empty, so pictures already
            // accepted still get encoded.
            if (failed || queue.empty())
                return;
            item = std::move(queue.front());
            queue.pop_front();
            // Wakes a caller waiting for room. The lock ends with this block, so pictures can be
            // queued while this one is encoded.
            changed.notify_all();
        }
        // The timestamp follows the order of queueing, not the index passed along. Encode has
        // already recorded the error when it returns false.
        if (!Encode(item.second, nextPts++))
            return;
        ++written;
    }
}

bool AVICreator::Impl::Encode(const QImage& image, int64_t pts)
{
    if (image.isNull()) {
        Fail(tr("A picture of the movie could not be drawn."));
        return false;
    }
    // Both formats keep 32 bits per pixel in the layout of AV_PIX_FMT_RGB32, so they pass without
    // a conversion.
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    // Keeps the scaler while the picture size stays the same and replaces it when the size
    // changes.
    scaler = sws_getCachedContext(scaler, source.width(), source.height(), AV_PIX_FMT_RGB32, width, height,
        codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The encoder may still hold the previous picture's buffer; this gives the frame a new one in
    // that case instead of overwriting it.
    int code = av_frame_make_writable(frame);
    if (!scaler || code < 0) {
        Fail(tr("A picture cannot be converted for the movie."));
        return false;
    }
    const uint8_t* planes[] = {source.constBits()};
    const int strides[] = {int(source.bytesPerLine())};
    sws_scale(scaler, planes, strides, 0, source.height(), frame->data, frame->linesize);
    frame->pts = pts;
    frame->quality = codec->global_quality;
    if ((code = avcodec_send_frame(codec, frame)) < 0) {
        Fail(tr("A picture cannot be encoded: %1").arg(avError(code)));
        return false;
    }
    return Drain();
}

// Fetches packets until the encoder wants more input (EAGAIN) or, after the flush in Close, has no
// more to give (EOF). Both are normal ends.
bool AVICreator::Impl::Drain()
{
    for (;;) {
        int code = avcodec_receive_packet(codec, packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0) {
            Fail(tr("A picture cannot be encoded: %1").arg(avError(code)));
            return false;
        }
        // The muxer may have chosen another stream time base when the header was written, so
        // timestamps are converted from the codec's.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        code = av_interleaved_write_frame(format, packet);
        av_packet_unref(packet);
        if (code < 0) {
            Fail(tr("\"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(target), avError(code)));
            return false;
        }
    }
}

// Keeps the first error, as later ones tend to be consequences, and wakes both sides. It takes the
// mutex itself, so it must not be called with the mutex held.
void AVICreator::Impl::Fail(const QString& text)
{
    std::lock_guard lock(mutex);
    if (!failed)
        error = text;
    failed = true;
    changed.notify_all();
}

void AVICreator::Impl::StopWorker()
{
    {
        std::lock_guard lock(mutex);
        finishing = true;
        changed.notify_all();
    }
    // Joined outside the lock, because the worker needs the mutex to see the flag and leave.
    if (worker.joinable())
        worker.join();
}

bool AVICreator::Impl::Close()
{
    if (!open)
        return false;
    StopWorker();
    bool ok = !failed;
    if (ok) {
        // A null frame tells the encoder that no more input follows, so Drain can collect what it
        // still holds.
        int code = avcodec_send_frame(codec, nullptr);
        ok = (code >= 0 || code == AVERROR_EOF) && Drain();
        // Needs the drained packets before it and the file still open.
        if (ok && (code = av_write_trailer(format)) < 0) {
            Fail(tr("\"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(target), avError(code)));
            ok = false;
        }
        // Closing writes out buffered data and can therefore fail, for example on a full disk. It
        // also nulls pb, so Free does not close it again.
        if ((code = avio_closep(&format->pb)) < 0 && ok) {
            Fail(tr("\"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(target), avError(code)));
            ok = false;
        }
    }
    // Closes the file if that has not happened yet, ahead of the rename or removal below.
    Free();
    open = false;
    if (ok) {
        // Replaces an older file of the target's name in one step.
        std::error_code fault;
        std::filesystem::rename(
            QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(), fault);
        if (fault) {
            error = tr("\"%1\" cannot be written: %2")
                        .arg(QDir::toNativeSeparators(target), QString::fromStdString(fault.message()));
            ok = false;
        }
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

void AVICreator::Impl::Abort()
{
    if (!open)
        return;
    {
        std::lock_guard lock(mutex);
        // Setting failed rather than finishing makes the worker leave after the picture in hand.
        // The error text is left as it was.
        failed = true;
        changed.notify_all();
    }
    if (worker.joinable())
        worker.join();
    Free();
    open = false;
    queue.clear();
    QFile::remove(partial);
}

// Copes with a half-built state, so the failure paths in Open can call it at any stage. The stream
// belongs to the format context and is only forgotten here.
void AVICreator::Impl::Free()
{
    if (format && format->pb)
        avio_closep(&format->pb);
    sws_freeContext(scaler);
    scaler = nullptr;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format)
        avformat_free_context(format);
    format = nullptr;
    stream = nullptr;
}

AVICreator::AVICreator()
    : impl(std::make_unique<Impl>())
{ }

// Defaulted here because unique_ptr needs the complete Impl to delete it.
AVICreator::~AVICreator() = default;

bool AVICreator::Open(const QString& fileName, int width, int height, int framesPerSecond, int, int quality)
{
    return impl->Open(fileName, width, height, framesPerSecond, quality);
}

bool AVICreator::SetBitmap(int index, const QImage& image)
{
    return impl->Queue(index, image);
}

bool AVICreator::Close()
{
    return impl->Close();
}

void AVICreator::Abort()
{
    impl->Abort();
}

bool AVICreator::IsOpen() const
{
    // Stays true after a failure in the worker, until Close or Abort is called.
    return impl->open;
}

QString AVICreator::Error() const
{
    std::lock_guard lock(impl->mutex);
    return impl->error;
}

int AVICreator::WrittenCount() const
{
    // Can lag behind the accepted pictures by four: three queued and one being encoded.
    return impl->written;
}

int AVICreator::Quantiser(int quality)
{
    // 100 -> 2, 90 -> 5, 80 -> 8: the three settings differ visibly; 1 -> 31.
    const double q = 2.0 + (100.0 - std::clamp(quality, 1, 100)) * 0.3;
    // Quality 50 gives 2 + 50 * 0.3 = 17. Quality 1 gives 31.7, which rounds to 32 and is clamped
    // to 31.
    return std::clamp(int(std::lround(q)), 2, 31);
}

QString AVICreator::PartialFileName(const QString& fileName)
{
    // Appending to the full name keeps the file in the target's folder, so Close renames within
    // one directory.
    return fileName + QStringLiteral(".part");
}

} // namespace Tarnic::Shading
