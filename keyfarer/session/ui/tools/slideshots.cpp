// kf_slide_shots: every frame of every slide show of the installation's courses, drawn by the
// slide view in its place on the desk picture, for those who write or check slide lessons.
//
//   kf_slide_shots INSTALL_DIR OUT_DIR [LAYOUT]
//
// Key references are shown with LAYOUT's keys (default US). One PNG per frame in OUT_DIR,
// named after the slide file and the frame number.

#include "content/keyboardlayout.h"
#include "content/keyreferencemodel.h"
#include "content/layoutkeyreferences.h"
#include "content/localtutorialdata.h"
#include "platform/utf.h"
#include "session/ui/view_extralesson.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace kf;
namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kf_slide_shots INSTALL_DIR OUT_DIR [LAYOUT]\n");
        return 2;
    }
    const fs::path install = argv[1];
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    const std::string layoutName = argc > 3 ? argv[3] : "US";

    CTypingAspect look;
    look.Init(install.u16string() + u"/");
    CKeyboardLayout layout;
    {
        std::ifstream f(install / "Data" / "KBLayout" / (layoutName + ".kbl"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), {});
        if (!layout.LoadLayoutImage(
                ByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), true)) {
            std::fprintf(stderr, "no layout %s\n", layoutName.c_str());
            return 1;
        }
    }
    LayoutKeyReferences keys(layout);
    const QImage desk = SkinPixmap(look, skinbmp::kDesk).toImage();
    // The place of the slide view on the desk: the text view and the information panel.
    const QRect place(100, 54, 692, 248);

    LocalTutorialData data(install.u16string() + u"/Data");
    const fs::path tutorial = install / "Data" / "Tutorial";
    for (const auto& entry : fs::recursive_directory_iterator(tutorial)) {
        if (entry.path().extension() != ".sld")
            continue;
        const std::u16string rel = fs::relative(entry.path(), tutorial).u16string();
        std::u16string stored = rel;
        for (char16_t& c : stored)
            if (c == u'/')
                c = u'\\';
        CData_ExtraLesson slides;
        if (!data.ReadTutorialText(stored, nullptr)) {
            std::fprintf(stderr, "cannot read %s\n", entry.path().c_str());
            continue;
        }
        slides.SetSlideData(data.Result());
        if (!slides.ParseSlides(&data)) {
            std::fprintf(stderr, "%s is no slide show\n", entry.path().c_str());
            continue;
        }
        CView_ExtraLesson view(&look);
        view.resize(place.size());
        view.SetCaptionFormat(u"Slide %d of %d");
        view.SetSlides(
            slides, [&](std::u16string_view text) { return ExpandKeyReferences(text, 0, keys); });
        const QString stem = QString::fromStdU16String(rel).replace('/', '_').replace(".sld", "");
        for (int f = 0; f < view.FrameCount(); ++f, view.NextFrame()) {
            QImage shot = desk.isNull() ? QImage(800, 572, QImage::Format_RGB32) : desk.copy();
            QPainter p(&shot);
            view.render(&p, place.topLeft(), QRegion(), QWidget::DrawChildren);
            p.end();
            const QString path = QString("%1/%2_%3.png").arg(out, stem).arg(f + 1);
            if (shot.save(path))
                std::printf("%s\n", qPrintable(path));
        }
    }
    return 0;
}
