#include "platform/JpegImage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. A C++ exception
// thrown through libjpeg's C frames is not safe, so error_exit jumps back with longjmp to the
// one function below that called setjmp; no C++ object with a destructor lives in the frames the
// jump leaves.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
};

extern "C" void ExitToDecoder(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->escape, 1);
}

// Warnings (damaged data that libjpeg patched over) are kept for the caller instead of going to
// stderr.
extern "C" void KeepWarning(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->warning);
}

// Returns false with manager.message filled on a fatal error. The image is the caller's, so that
// the jump never skips its destructor.
bool DecodeInto(const QByteArray& data, QImage& image, jpeg_decompress_struct& info, ErrorManager& manager)
{
    if (setjmp(manager.escape))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        std::snprintf(manager.message, sizeof manager.message, "Not enough memory for a %ux%u picture",
                      info.output_width, info.output_height);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = ExitToDecoder;
    manager.pub.output_message = KeepWarning;

    QImage image;
    const bool decoded = DecodeInto(data, image, info, manager);
    const long warnings = manager.pub.num_warnings;
    jpeg_destroy_decompress(&info);

    if (!decoded)
        throw std::runtime_error(manager.message);
    // A picture that libjpeg had to patch up (cut short, damaged entropy data) is not the picture
    // the program carries; better an error than a grey band.
    if (warnings > 0)
        throw std::runtime_error(manager.warning);
    return image;
}

QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + path.toStdString());
    return file.readAll();
}

QImage LoadJpegResource(const QString& path)
{
    return DecodeJpeg(ReadResource(path));
}
