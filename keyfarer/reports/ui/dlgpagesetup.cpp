/*
 * Builds the page setup dialog from a PageGeometry: a printer list whose first entry means none,
 * the offered papers, orientation, and four margin spin boxes in whole millimetres. Paper sizes
 * are kept in hundredths of a millimetre and converted from the geometry's units with
 * HundredthsMmFromUnits. A page matching no offered paper gets an extra custom entry after the
 * offered ones. Page() reads the controls back and treats that custom entry as "keep the original
 * size".
 */
#include "reports/ui/dlgpagesetup.h"

#include "skin/ui/anibutton.h"
#include "skin/ui/kfcombox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kf {

// Built once on first call. Each entry is portrait, so A4 is 21000 × 29700 (210 × 297 mm).
const std::vector<PaperSize>& OfferedPapers()
{
    static const std::vector<PaperSize> papers = {
        {"A4", 21000, 29700},     {"A5", 14800, 21000},    {"A3", 29700, 42000},
        {"B5", 17600, 25000},     {"Letter", 21590, 27940}, {"Legal", 21590, 35560},
    };
    return papers;
}

int PaperIndexOf(const PageGeometry& page)
{
    // min/max normalises the orientation, so a landscape A4 (29700 × 21000) becomes w 21000, h
    // 29700 and matches index 0. The tolerance is 100, one millimetre, on each side.
    const int32_t w = HundredthsMmFromUnits(std::min(page.width, page.height));
    const int32_t h = HundredthsMmFromUnits(std::max(page.width, page.height));
    const auto& papers = OfferedPapers();
    for (size_t i = 0; i < papers.size(); ++i) {
        if (std::abs(papers[i].width - w) <= 100 && std::abs(papers[i].height - h) <= 100)
            return int(i);
    }
    return -1;
}

CDlgPageSetup::CDlgPageSetup(const CControlAspect* look, TextLookup texts, const PageGeometry& page,
                             const QStringList& printers, const QString& printer, QWidget* parent)
    : COwnerDrawDialog(look, std::move(texts), parent), m_original(page),
      m_printer(new CKFCombox(look, this)), m_paper(new CKFCombox(look, this)),
      m_orientation(new CKFCombox(look, this))
{
    setWindowTitle(Text(u"IDS_WT_PAGESETUP"));
    SetContentPadding(20);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    int row = 0;
    // Each row puts a label in column 0 and the field across columns 1–3, then moves row down by
    // one.
    const auto addRow = [&](std::u16string_view key, QWidget* field) {
        grid->addWidget(new QLabel(Text(key), this), row, 0);
        grid->addWidget(field, row++, 1, 1, 3);
    };

    m_printer->addItem(Text(u"IDS_CT_PAGESETUP_NOPRINTER"), QString());
    for (const QString& name : printers)
        m_printer->addItem(name, name);
    // A printer name not in the list gives findData -1, which max turns into index 0, the "no
    // printer" entry.
    m_printer->setCurrentIndex(std::max(0, m_printer->findData(printer)));
    addRow(u"IDS_CT_PAGESETUP_PRINTER", m_printer);

    for (const PaperSize& p : OfferedPapers()) {
        // 'g' with 4 significant digits drops trailing zeros, so A4 reads "A4 (210 × 297 mm)" and
        // Letter reads "Letter (215.9 × 279.4 mm)".
        m_paper->addItem(QStringLiteral("%1 (%2 × %3 mm)")
                             .arg(QString::fromLatin1(p.name))
                             .arg(p.width / 100.0, 0, 'g', 4)
                             .arg(p.height / 100.0, 0, 'g', 4));
    }
    const int paper = PaperIndexOf(page);
    // The custom entry lands at index OfferedPapers().size(), which Page() does not map to an
    // offered paper, so the original size is kept.
    if (paper < 0) {
        m_paper->addItem(QStringLiteral("%1 × %2 mm")
                             .arg(HundredthsMmFromUnits(page.width) / 100.0, 0, 'f', 0)
                             .arg(HundredthsMmFromUnits(page.height) / 100.0, 0, 'f', 0));
        m_paper->setCurrentIndex(m_paper->count() - 1);
    } else {
        m_paper->setCurrentIndex(paper);
    }
    addRow(u"IDS_CT_PAGESETUP_PAPER", m_paper);

    m_orientation->addItem(Text(u"IDS_CT_PAGESETUP_PORTRAIT"));
    m_orientation->addItem(Text(u"IDS_CT_PAGESETUP_LANDSCAPE"));
    // Width greater than height means landscape; a square page counts as portrait.
    m_orientation->setCurrentIndex(page.width > page.height ? 1 : 0);
    addRow(u"IDS_CT_PAGESETUP_ORIENTATION", m_orientation);

    grid->addWidget(new QLabel(Text(u"IDS_CT_PAGESETUP_MARGINS"), this), row++, 0, 1, 4);
    const std::u16string_view keys[4] = {u"IDS_CT_PAGESETUP_LEFT", u"IDS_CT_PAGESETUP_TOP",
                                         u"IDS_CT_PAGESETUP_RIGHT", u"IDS_CT_PAGESETUP_BOTTOM"};
    const int32_t values[4] = {page.left, page.top, page.right, page.bottom};
    // The four margins fill a 2×2 block: left and top share the first row, right and bottom the
    // second. Each takes a label column and a spin box column, and is limited to 0–100 mm, rounded
    // to whole millimetres.
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QSpinBox(this);
        m_margins[i]->setRange(0, 100);
        m_margins[i]->setValue(int(std::lround(HundredthsMmFromUnits(values[i]) / 100.0)));
        grid->addWidget(new QLabel(Text(keys[i]), this), row + i / 2, (i % 2) * 2);
        grid->addWidget(m_margins[i], row + i / 2, (i % 2) * 2 + 1);
    }
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* ok = new CAniButton(look, Text(u"IDS_CT_OK"), this);
    auto* cancel = new CAniButton(look, Text(u"IDS_CT_CANCEL"), this);
    ok->SetDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(ok, &QAbstractButton::clicked, this, &CDlgPageSetup::accept);
    connect(cancel, &QAbstractButton::clicked, this, &CDlgPageSetup::reject);
}

PageGeometry CDlgPageSetup::Page() const
{
    // These start as the original size in portrait. An offered paper replaces them below; the
    // custom entry leaves them as they are.
    int32_t w = HundredthsMmFromUnits(std::min(m_original.width, m_original.height));
    int32_t h = HundredthsMmFromUnits(std::max(m_original.width, m_original.height));
    const auto& papers = OfferedPapers();
    const int paper = m_paper->currentIndex();
    if (paper >= 0 && size_t(paper) < papers.size()) {
        w = papers[size_t(paper)].width;
        h = papers[size_t(paper)].height;
    }
    // Landscape swaps the portrait sizes, for example A4 becomes w 29700, h 21000.
    if (m_orientation->currentIndex() == 1)
        std::swap(w, h);
    int32_t m[4];
    for (int i = 0; i < 4; ++i)
        m[i] = m_margins[i]->value() * 100;
    // Keep at least half of each side for the text.
    m[0] = std::min(m[0], w / 4);
    // For an A4 portrait width of 21000, left and right are each capped at 5250 (52.5 mm). A 100
    // mm setting is therefore reduced to 52.5 mm.
    m[2] = std::min(m[2], w / 4);
    m[1] = std::min(m[1], h / 4);
    m[3] = std::min(m[3], h / 4);
    return PageGeometryFromMm(w, h, m[0], m[1], m[2], m[3]);
}

QString CDlgPageSetup::PrinterName() const
{
    // The "no printer" entry carries an empty string, so it yields an empty name.
    return m_printer->currentData().toString();
}

} // namespace kf
