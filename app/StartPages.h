#pragma once
// The two start pages: "frmDébut" (levels 1 to 7, the teacher items) and
// "frmSuite" (levels 8 to 14).

#include <QMainWindow>

class QAction;
class QLabel;
class QPushButton;

namespace quillaro {

struct LevelColumn;

// What a screen reader says of a level button, from the level's description:
// "Niveau 12 : produit d'un nombre de 3 chiffres par un nombre de 2 chiffres".
QString spokenLevel(int level, const QString &description);
// The one-line description of a level (1..14), as its start page shows it.
QString levelDescription(int level);

class StartPage : public QMainWindow
{
    Q_OBJECT
public:
    enum class Kind { First, Second };

    // Builds the page and runs its load.
    explicit StartPage(Kind kind);

    Kind kind() const { return m_kind; }
    QLabel *classLabel() const { return m_classLabel; }
    QLabel *pupilLabel() const { return m_pupilLabel; }
    // The menu item of that name on this page ("mnuSons", ...).
    QAction *item(const QString &name) const;
    void setLevelButtonsEnabled(bool enabled);
    void setSoundChecked(bool checked);
    void setFullScreenChecked(bool checked);
    // Shows beside each level button whether the pupil shown has work to
    // do on that level ("lblTravail<N>"), from the class's work and the
    // pupil's results as they are now; the pupil's own menu items follow.
    void refreshWorkMarks();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildFirst();
    void buildSecond();
    const LevelColumn &levelColumn() const;
    void buildLevelRows();
    void buildBottomRow(const QString &navName, const QString &navText, const QString &navToolTip,
                        int navLeft, int navTop, const QString &inviteName, int inviteLeft, int quitTop);
    void buildMenus();
    QLabel *workMark(int level);
    // Enables the pupil's own items ("Difficultés de l'élève choisi", "Mon
    // travail", "Produits à revoir") when a pupil is shown.
    void followPupil();
    void loadFirst();
    void readDefaultPupil();
    void loadSecond();

    void onSounds(bool checked);
    void onClassItem();
    void onPupilItem();
    void onSetDefaultPupil();
    void onRemoveDefaultPupil();
    void onDataFolder();

    Kind m_kind;
    QWidget *m_client = nullptr;
    QLabel *m_classLabel = nullptr;
    QLabel *m_pupilLabel = nullptr;
    QList<QPushButton *> m_levelButtons;
    QList<QLabel *> m_workMarks; // made when first needed, one per button
    QList<QAction *> m_pupilItems;
};

namespace Shell {
// The first start page "frmDébut", created (and loaded) when it is not open.
StartPage *firstPage();
// The second start page "frmSuite", created (and loaded) when it is not open.
StartPage *secondPage();
// The second start page when it is open, without creating it.
StartPage *secondPageIfOpen();
} // namespace Shell

} // namespace quillaro
