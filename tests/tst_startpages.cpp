#include "TestSupport.h"

#include "app/Shell.h"
#include "app/StartPages.h"
#include "app/Startup.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quillaro;

class TestStartPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::closeAllWindows(); }

    void startWithoutDefaultPupil()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QVERIFY(first);
        QVERIFY(first->isVisible());
        for (int i = 1; i <= 7; ++i)
            QVERIFY(!testing::child<QPushButton>(first, QStringLiteral("cmd%1").arg(i))->isEnabled());
        QVERIFY(!testing::child<QLabel>(first, QStringLiteral("Label8"))->isHidden());
    }
};

QTEST_MAIN(TestStartPages)
#include "tst_startpages.moc"
