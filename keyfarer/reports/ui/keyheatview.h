#pragma once

// CKeyHeatView: the user's on-screen keyboard, drawn as on the desk, with every key the
// last saved exercise timed tinted from green (the full-mark pace or faster) through amber
// (the pass pace) to red (the slowest key). Keys the exercise did not time are plain grey
// with their labels, not in their finger colours (a pink finger colour would read as "slow").
// Hovering over a key shows its characters' delays in milliseconds and, from the user's
// practice insight, what he strikes instead of them most often.

#include "keyboard/ui/keyboardview.h"
#include "reports/keyheat.h"
#include "skin/textlookup.h"
#include "users/practiceinsight.h"

#include <QColor>
#include <QPainter>
#include <QString>

#include <map>
#include <vector>

namespace kf {

// The tint of a score (0..1000): green at 0, amber at 600 (the pass pace), red at 1000.
QColor KeyHeatColour(uint32_t score);
// The grey of a key without data.
QColor KeyHeatNeutralColour();

class CKeyHeatView : public CKeyboardView
{
    Q_OBJECT
public:
    explicit CKeyHeatView(const CTypingAspect* look, QWidget* parent = nullptr);

    // The rated characters; each is placed on the key that types it. delayFormat is the
    // "IDS_FORMAT_STAT_KEYS_DELAY" text ("%s: %d ms").
    void SetHeat(const KeyHeat& heat, const QString& delayFormat);

    // What is struck instead of the characters (the practice insight's confusions, most
    // frequent first); each is placed on the key of its expected character. struckFormat is
    // "IDS_FORMAT_STAT_KEYS_STRUCK" ("Instead of %s: %s"), countFormat
    // "IDS_FORMAT_STAT_KEYS_STRUCKCOUNT" ("%s %d times").
    void SetConfusions(const std::vector<InsightConfusion>& confusions, const QString& struckFormat,
                       const QString& countFormat);
    // The confusions of the characters on a key, most frequent first.
    std::vector<InsightConfusion> ConfusionsOn(KeyRef key) const;

    // The key a character is struck with (the space bar for a blank, Enter, Tab).
    KeyRef KeyOf(char16_t ch) const;
    // The interface texts of the tip's key names (the blank, Enter and Tab); English without.
    void SetTexts(TextLookup texts) { m_texts = std::move(texts); }

    // The characters on a key with their delays, slowest first (tests and the tip).
    std::vector<KeyHeatItem> ItemsOn(KeyRef key) const;
    // The tip text of a key: one line per character timed, then one per character struck
    // wrongly (at most three struck characters each); empty for a key with neither.
    QString TipText(KeyRef key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PaintNeutralKey(QPainter& painter, KeyRef key);
    // How a character is named in the tip.
    std::u16string CharacterName(char16_t ch) const;
    static quint64 KeyId(KeyRef key) { return (quint64(key.keypad) << 32) | quint32(key.index); }

    std::map<quint64, std::vector<KeyHeatItem>> m_keys;
    QString m_delayFormat;
    std::map<quint64, std::vector<InsightConfusion>> m_confusions;
    QString m_struckFormat;
    QString m_countFormat;
    TextLookup m_texts;
};

} // namespace kf
