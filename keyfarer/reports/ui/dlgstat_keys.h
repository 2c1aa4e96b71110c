#pragma once

// CDlgStat_Keys: the keys page of the statistics sheet, after the progress, history and rank
// pages. It shows the user's own keyboard layout as the desk draws it, each key tinted by
// how slowly it was struck in the user's last saved exercise (the key-delay block kept in
// the profile), a legend from the full-mark pace through the pass pace to the slowest key,
// and on hover each key's delays and what the user strikes instead of it most often (his
// practice insight). It only reads: the user file is not touched.

#include "reports/keyheat.h"
#include "reports/ui/statisticsenvironment.h"
#include "skin/ui/tavropropertypage.h"
#include "users/practiceinsight.h"

class QLabel;

namespace kf {

class CKeyHeatView;
class CKeyHeatLegend;

class CDlgStat_Keys : public CTavroPropertyPage
{
    Q_OBJECT
public:
    CDlgStat_Keys(const StatisticsEnvironment& env, QWidget* parent = nullptr);

    const KeyHeat& Heat() const { return m_heat; }
    // The user's confusions, most frequent first (empty without a practice insight).
    const std::vector<InsightConfusion>& Confusions() const { return m_confusions; }
    CKeyHeatView* Keyboard() const { return m_keyboard; }
    // The notice shown instead of the legend when no exercise was saved yet.
    QLabel* EmptyNotice() const { return m_empty; }

private:
    const StatisticsEnvironment& m_env;
    KeyHeat m_heat;
    std::vector<InsightConfusion> m_confusions;
    CKeyHeatView* m_keyboard = nullptr;
    CKeyHeatLegend* m_legend = nullptr;
    QLabel* m_empty = nullptr;
};

} // namespace kf
