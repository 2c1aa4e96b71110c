#pragma once

// CInsightListWnd: the two short lists from the user's practice insight that the desk shows
// beside the keyboard: the keys he mixes up most often and his slowest pairs of keys
// (session/insightlists.h makes the texts). It draws straight on the desk picture and shows
// nothing while both lists are empty.

#include "session/insightlists.h"

#include <QWidget>

namespace kf {

class CTypingAspect;

class CInsightListWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CInsightListWnd(const CTypingAspect* look, QWidget* parent = nullptr);

    void SetLists(InsightLists lists);
    const InsightLists& Lists() const { return m_lists; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CTypingAspect* m_look;
    InsightLists m_lists;
};

} // namespace kf
