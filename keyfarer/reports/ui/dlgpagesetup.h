#pragma once

// CDlgPageSetup: the page setup of the print preview — the printer (or none: PDF only), the
// paper, its orientation and the four margins in millimetres. Works with or without printers
// installed, so a report can be laid out for a PDF on any paper.

#include "reports/pagegeometry.h"
#include "skin/ui/ownerdrawdialog.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QSpinBox;

namespace kf {

class CKFCombox;

// A paper size the dialog offers, in hundredths of a millimetre (portrait).
struct PaperSize
{
    const char* name;
    int32_t width;
    int32_t height;
};
// A4, A5, A3, B5, Letter, Legal.
const std::vector<PaperSize>& OfferedPapers();
// The offered paper of a page (either orientation, within a millimetre), or -1.
int PaperIndexOf(const PageGeometry& page);

class CDlgPageSetup : public COwnerDrawDialog
{
    Q_OBJECT
public:
    // printers: the names of the installed printers; printer: the chosen one (empty: none).
    CDlgPageSetup(const CControlAspect* look, TextLookup texts, const PageGeometry& page,
                  const QStringList& printers, const QString& printer, QWidget* parent = nullptr);

    // The page as set (margins never leave less than a quarter of the paper for text).
    PageGeometry Page() const;
    // The chosen printer; empty for none.
    QString PrinterName() const;

private:
    PageGeometry m_original;
    CKFCombox* m_printer;
    CKFCombox* m_paper;
    CKFCombox* m_orientation;
    QSpinBox* m_margins[4];
};

} // namespace kf
