#pragma once
// One unit per level page; each makes its page (the load runs in it).

class QWidget;

namespace quillaro {

QWidget *createFrmProduit();        // level 1
QWidget *createFrmQuadrillage();    // level 2
QWidget *createFrmCalcProdAvec();   // level 3
QWidget *createFrmCalcProdSans();   // level 4
QWidget *createFrm11a19nb1ch();     // level 5
QWidget *createFrmProdDizUni();     // level 6
QWidget *createFrm11a99nb1ch();     // level 7
QWidget *createFrm11a99nb1ch2();    // level 8
QWidget *createFrm101a999nb1ch();   // level 9
QWidget *createFrm11a99nb2ch();     // level 10
QWidget *createFrm11a99nb2ch2();    // level 11
QWidget *createFrm101a999nb2ch();   // level 12
QWidget *createFrm101a999nb3ch();   // level 13
QWidget *createFrmnbdec();          // level 14

// An empty window of that name, for a page not built yet.
QWidget *createPlaceholderPage(const char *pageName);

} // namespace quillaro
