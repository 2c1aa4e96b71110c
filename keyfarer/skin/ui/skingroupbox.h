#pragma once

// CSkinGroupBox: a titled frame that gathers the controls of one topic on a page (the groups
// of the option pages, the connection page, the result and review pages). The title sits on
// the frame's top edge in the look's bold dialog font; the frame is drawn in the look's
// control border colour on a slightly lighter field, so the groups stand out from the page.
// A disabled group draws its title in the disabled text colour.

#include "skin/controlaspect.h"

#include <QWidget>

namespace kf {

class CSkinGroupBox : public QWidget
{
    Q_OBJECT
public:
    CSkinGroupBox(const CControlAspect* look, const QString& title, QWidget* parent = nullptr);

    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    const CControlAspect* m_look;
    QString m_title;
};

} // namespace kf
