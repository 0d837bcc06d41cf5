#pragma once
// One unit per level page, named by its level; each makes its page (the
// load runs in it).

class QWidget;

namespace quillaro {

QWidget *createLevel01ReadGridPage();
QWidget *createLevel02DrawGridPage();
QWidget *createLevel03TablesWithGridPage();
QWidget *createLevel04TablesPage();
QWidget *createLevel05TeenTimesDigitPage();
QWidget *createLevel06TensTimesDigitPage();
QWidget *createLevel07TwoDigitsArrayPage();
QWidget *createLevel08TwoDigitsPage();
QWidget *createLevel09ThreeDigitsPage();
QWidget *createLevel10TwoByTwoArrayPage();
QWidget *createLevel11TwoByTwoPage();
QWidget *createLevel12ThreeByTwoPage();
QWidget *createLevel13ThreeByThreePage();
QWidget *createLevel14DecimalPage();

} // namespace quillaro
