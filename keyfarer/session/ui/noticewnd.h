#pragma once

// CNoticeWnd: the notice panel that takes the place of the text view before a phase or a
// test starts. It shows a title, a description and a footer that says which key goes on.

#include <QString>
#include <QWidget>

namespace kf {

class CTypingAspect;

class CNoticeWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CNoticeWnd(const CTypingAspect* look, QWidget* parent = nullptr);

    void SetTexts(const QString& title, const QString& description, const QString& footer);
    const QString& Title() const { return m_title; }
    const QString& Description() const { return m_description; }
    const QString& Footer() const { return m_footer; }
    // Whether the title and the description, wrapped, fit above the footer at the panel's
    // size (a longer text is cut at the bottom).
    bool TextsFit() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the parts go at the panel's size: the title's area and height, the accent line's
    // height, the body's rectangle and the footer's.
    struct Layout
    {
        QRect area, body, footer;
        int titleHeight = 0, lineY = 0;
    };
    Layout ComputeLayout() const;

    const CTypingAspect* m_look;
    QString m_title;
    QString m_description;
    QString m_footer;
};

} // namespace kf
