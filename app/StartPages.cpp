/*
 * Builds the two start pages: main windows with a title, the pupil and class labels, a column of
 * seven level buttons, a button to the other page, a quit button and a menu bar made from tables
 * of item definitions. The first page holds levels 1 to 7, reads the default pupil and carries the
 * teacher menus; the second holds levels 8 to 14, copies class and pupil from the first page and
 * disables the class-wide teacher items. Menu actions are found by object name through item(),
 * which Shell also uses to read the sound switch. Work marks beside the buttons follow the pupil
 * and are refreshed whenever a page becomes active.
 */
#include "app/StartPages.h"

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/Spoken.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "core/UserSettings.h"
#include "app/Startup.h"
#include "records/ClassWork.h"
#include "records/ResultStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace quillaro {

namespace {
const QColor kPageYellow(0xFF, 0xFF, 0x80);
const QColor kDarkRed(0xC0, 0x00, 0x00);
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kLightYellow(0xFF, 0xFF, 0xC0);
const QColor kPurple(0xC0, 0x00, 0xC0);

const QString kLevelToolTip = QStringLiteral("Clique ici pour passer au niveau indiqué.");
const QString kPupilToolTip =
    QStringLiteral("Pour faire appraître ton nom ici, utilise le menu Elèves.");
const QString kClassToolTip =
    QStringLiteral("Pour faire apparaître ici le nom de ta classe, utilise le menu Elèves.");
const QString kQuitToolTip = QStringLiteral("Clique ici pour quitter le logiciel.");
const QString kChooseFirst = QStringLiteral(
    "Tu dois d'abord choisir le nom de ta classe et ton nom. Pour cela, utilise le menu Elèves.");

} // namespace

// One level row: the description text, its font size in points, the object name of its label, and
// the label's left edge in layout units.
struct LevelLine
{
    const char *description;
    double size;
    const char *labelName; // name of the description label on its page
    int left;
};

namespace {

// Levels 1 to 7, indexed by level - 1.
const LevelLine kFirstPageLevels[7] = {
    {"Ecrire le produit", 20.25, "Label1", 1680},
    {"Dessiner le quadrillage", 20.25, "Label2", 1680},
    {"Calculer le produit de deux nombres de 1 chiffre avec quadrillage", 18, "Label3", 1680},
    {"Calculer le produit de deux nombres de 1 chiffre sans quadrillage", 18, "Label4", 1680},
    {"Calculer le produit d'un nombre entre 10 et 20 par un nombre de 1 chiffre", 15.75, "Label5", 1680},
    {"Calculer le produit d'un nombre de dizaines par un nombre de 1 chiffre", 15.75, "Label6", 1680},
    {"Calculer le produit d'un nb de 2 chiffres par un nb de 1 chiffre avec tableau", 15.75, "Label7", 1680},
};

// Levels 8 to 14, indexed by level - 8.
const LevelLine kSecondPageLevels[7] = {
    {"Calculer le produit d'un nb de 2 chiffres par un nb de 1 chiffre sans tableau", 15.75, "Label7", 1560},
    {"Calculer le produit d'un nombre de 3 chiffres par un nombre de 1 chiffre", 15.75, "Label8", 1680},
    {"Calculer le produit de 2 nombres de 2 chiffres avec tableau", 15.75, "Label9", 1680},
    {"Calculer le produit de 2 nombres de 2 chiffres sans tableau", 15.75, "Label1", 1680},
    {"Calculer le produit d'un nb de 3 chiffres par un nb de 2 chiffres", 15.75, "Label10", 1680},
    {"Calculer le produit de 2 nombres entiers de 3 chiffres", 15.75, "Label11", 1680},
    {"Calculer le produit d'un nombre décimal par un nombre entier", 15.75, "Label12", 1680},
};

// The five teacher items of the "&Elèves" menu, which stay disabled on the second page.
const char *const kTeacherItems[] = {"mnuImpRésultElèveChoisi", "mnuLectRésultElèves",
                                     "mnuImpRésultatsElèves", "mnuSupRésultElevChoisi",
                                     "mnuSuppRésultatsElèves"};

} // namespace

// What a screen reader says of a level button: "Niveau 12 : produit d'un
// nombre de 3 chiffres par un nombre de 2 chiffres", from its description.
QString spokenLevel(int level, const QString &description)
{
    // Level 1: "Ecrire le produit" becomes "écrire le produit", giving "Niveau 1 : écrire le
    // produit"; level 8 loses "Calculer le ", its " nb " become " nombre " and "sans tableau"
    // becomes "sans le tableau".
    QString words = description;
    const QString verb = QStringLiteral("Calculer le ");
    if (words.startsWith(verb))
        words = words.mid(verb.size());
    else if (words.startsWith(QStringLiteral("Ecrire")))
        words.replace(0, 1, QStringLiteral("é")); // the accent the capital letter left out
    else if (!words.isEmpty())
        words[0] = words[0].toLower();
    words.replace(QStringLiteral(" nb "), QStringLiteral(" nombre "));
    words.replace(QStringLiteral("avec tableau"), QStringLiteral("avec le tableau"));
    words.replace(QStringLiteral("sans tableau"), QStringLiteral("sans le tableau"));
    return QStringLiteral("Niveau %1 : ").arg(level) + words;
}

// Levels outside 1 to 14 give an empty string.
QString levelDescription(int level)
{
    if (level >= 1 && level <= 7)
        return QString::fromUtf8(kFirstPageLevels[level - 1].description);
    if (level >= 8 && level <= 14)
        return QString::fromUtf8(kSecondPageLevels[level - 8].description);
    return {};
}

namespace {
void quitProgram()
{
    // Every window closes, nothing is asked.
    QApplication::closeAllWindows();
    // Any window still open after closeAllWindows is hidden before the event loop ends; hiding
    // also lets the window watcher mark watched windows closed.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        w->hide();
    QCoreApplication::quit();
}
} // namespace

// The page is built before it is loaded: the load steps use menu items and labels that only exist
// once buildFirst or buildSecond has run.
StartPage::StartPage(Kind kind) : m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(kind == Kind::First ? QStringLiteral("frmDébut") : QStringLiteral("frmSuite"));
    setWindowTitle(QStringLiteral("QUILLARO"));
    setFont(ui::font(QStringLiteral("Times New Roman"), 12));
    // Marks the page so Shell fits it to the whole screen in full-screen mode and Esc on it leaves
    // that mode.
    ui::markFullScreenPage(this);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    ui::setBackground(m_client, kPageYellow);
    setCentralWidget(m_client);

    ui::label(m_client, QStringLiteral("lblTitre"), QStringLiteral(" QUILLARO "), 2700, 360, 0, 0,
              ui::font(QStringLiteral("Times New Roman"), 36),
              {kDarkRed, kGrey, true, Qt::AlignCenter, false, true});

    const QFont nameFont = ui::font(QStringLiteral("Times New Roman"), 18.75, true);
    const bool first = kind == Kind::First;
    // On the first page the pupil label sits at x 6480 (7560 - 1080) above the class label at
    // 7560, 2400; on the second both share the row at top 1560.
    m_pupilLabel = ui::label(m_client, QStringLiteral("lblNomElève"), QString(),
                             first ? 7560 - 1080 : 2880, 1560, 3975, 495, nameFont,
                             {Qt::blue, QColor(0xC0, 0xC0, 0xFF), true, Qt::AlignCenter, false});
    m_pupilLabel->setToolTip(kPupilToolTip);
    m_classLabel = ui::label(m_client, QStringLiteral("lblClasse"), QString(),
                             first ? 7560 : 7200, first ? 2400 : 1560, 1815, 495, nameFont,
                             {Qt::black, QColor(0xFF, 0xE0, 0xC0), true, Qt::AlignCenter, false});
    m_classLabel->setToolTip(kClassToolTip);

    if (first)
        buildFirst();
    else
        buildSecond();

    // The client area is fixed at 11850 by 8160 units; adjustSize then grows the main window
    // around it and its menu bar before the page is centred.
    m_client->setFixedSize(ui::px(11850), ui::px(8160));
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    if (first)
        loadFirst();
    else
        loadSecond();
}

// findChild searches all descendants and gives null for an unknown name; callers here use the
// result without a check, so they pass names that buildMenus creates on both pages.
QAction *StartPage::item(const QString &name) const
{
    return findChild<QAction *>(name);
}

void StartPage::setLevelButtonsEnabled(bool enabled)
{
    for (QPushButton *b : m_levelButtons)
        b->setEnabled(enabled);
}

void StartPage::setSoundChecked(bool checked)
{
    item(QStringLiteral("mnuSons"))->setChecked(checked);
}

namespace {
// One menu item: its name, caption and what it does (nothing for the
// second page's teacher items, which stay disabled). A name starting with
// "mnuSép" is a separator.
struct MenuItemDef
{
    const char *name;
    const char *text;
    std::function<void()> action;
};

struct MenuDef
{
    const char *name;
    const char *text;
    std::vector<MenuItemDef> items;
};

// One item per table from 2 to 9, each capturing its own t: t = 5 gives "mnuTable5", which calls
// showTableDrill(5).
std::vector<MenuItemDef> tableItems()
{
    std::vector<MenuItemDef> items;
    static const char *const names[] = {"mnuTable2", "mnuTable3", "mnuTable4", "mnuTable5",
                                        "mnuTable6", "mnuTable7", "mnuTable8", "mnuTable9"};
    static const char *const texts[] = {
        "Table de multiplication de &2", "Table de multiplication de &3", "Table de multiplication de &4",
        "Table de multiplication de &5", "Table de multiplication de &6", "Table de multiplication de &7",
        "Table de multiplication de &8", "Table de multiplication de &9"};
    for (int t = 2; t <= 9; ++t)
        items.push_back({names[t - 2], texts[t - 2], [t] { showTableDrill(t); }});
    return items;
}
} // namespace

// The column of level buttons of a page, in layout units.
struct LevelColumn
{
    int firstLevel;
    int left;
    int firstTop;
    int width;
    const LevelLine *lines;

    // First column: level 1 at 1560 and level 7 at 1560 + 720 × 6 = 5880; second column: level 8
    // at 2280 and level 14 at 6600.
    int top(int level) const { return firstTop + 720 * (level - firstLevel); }
};

namespace {
// First column starts at level 1, x 840, top 1560, buttons 495 wide; second at level 8, x 720, top
// 2280, buttons 615 wide.
const LevelColumn kFirstColumn{1, 840, 1560, 495, kFirstPageLevels};
const LevelColumn kSecondColumn{8, 720, 2280, 615, kSecondPageLevels};
} // namespace

const LevelColumn &StartPage::levelColumn() const
{
    return m_kind == Kind::First ? kFirstColumn : kSecondColumn;
}

// Buttons are named cmd1 to cmd14 after their level. Each gets a null slot in m_workMarks, so both
// lists share the index level - firstLevel and workMark can create its label later.
void StartPage::buildLevelRows()
{
    const LevelColumn &column = levelColumn();
    const int left = column.left, width = column.width;
    const QFont buttonFont = ui::font(QStringLiteral("Times New Roman"), 18);
    for (int i = 0; i < 7; ++i) {
        const int level = column.firstLevel + i;
        const int top = column.top(level);
        QPushButton *b = ui::button(m_client, QStringLiteral("cmd%1").arg(level), QString::number(level),
                                    left, top, width, 495, buttonFont, kLevelToolTip);
        connect(b, &QPushButton::clicked, this, [level] { showLevelPage(level); });
        m_levelButtons.append(b);
        m_workMarks.append(nullptr);
        const LevelLine &line = column.lines[i];
        b->setAccessibleName(spokenLevel(level, QString::fromUtf8(line.description)));
        ui::label(m_client, QString::fromUtf8(line.labelName), QString::fromUtf8(line.description),
                  line.left, top + 15, 0, 0, ui::font(QStringLiteral("Times New Roman"), line.size),
                  {kDarkBlue, kLightYellow, false, Qt::AlignLeft | Qt::AlignVCenter, false, true});
    }
}

// The navigation button brings the other page forward, making it again if it was closed. The
// invitation label shares the navigation button's top, while the quit button has its own top.
void StartPage::buildBottomRow(const QString &navName, const QString &navText, const QString &navToolTip,
                               int navLeft, int navTop, const QString &inviteName, int inviteLeft,
                               int quitTop)
{
    const QFont bigButton = ui::font(QStringLiteral("MS Sans Serif"), 18);
    QPushButton *nav = ui::button(m_client, navName, navText, navLeft, navTop, 1935, 735, bigButton, navToolTip);
    const bool first = m_kind == Kind::First;
    connect(nav, &QPushButton::clicked, this,
            [first] { Shell::bringToFront(first ? Shell::secondPage() : Shell::firstPage()); });
    // Two lines of the font need 690 units (615 would cut them).
    ui::label(m_client, inviteName, kChooseFirst, inviteLeft, navTop, 5175, 690,
              ui::font(QStringLiteral("Times New Roman"), 14.25),
              {kPurple, Qt::white, false, Qt::AlignCenter, true});
    QPushButton *quit = ui::button(m_client, QStringLiteral("cmdQuitter"), QStringLiteral("&Quitter"), 9120,
                                   quitTop, 1935, 735, bigButton, kQuitToolTip);
    connect(quit, &QPushButton::clicked, this, &quitProgram);
}

// Two tables drive the menus, so both pages get the same object names and item() finds the same
// actions on either page.
void StartPage::buildMenus()
{
    const bool first = m_kind == Kind::First;
    // On the second page reading, printing and deleting class results is
    // done from the first page: those items do nothing and stay disabled.
    auto firstOnly = [first](std::function<void()> action) {
        // On the second page the action becomes empty, and the build loop connects nothing to that
        // item.
        return first ? std::move(action) : std::function<void()>();
    };
    const MenuItemDef password{"mnuMotDePasse", first ? "Saisie du mot de passe" : "Saisie du &mot de passe",
                               [] { showPasswordDialog(); }};

    std::vector<MenuItemDef> pupils = {
        {"mnuEntChoixClasse", "Entrée et choix de la &classe", [this] { onClassItem(); }},
        {"mnuEntChoixElève", "Entrée et choix des &noms d'élèves", [this] { onPupilItem(); }},
        {"mnuLectRésultElève", "&Lecture des résultats de l'élève choisi", [] { showPupilResultsViewer(); }},
        {"mnuDifficultésElève", "&Difficultés de l'élève choisi", [] { showPupilDifficulties(); }},
        {"mnuMonTravail", "Mon tra&vail", [] { showPupilWork(); }},
        {"mnuSép", "", {}},
        {"mnuImpRésultElèveChoisi", "&Impression des résultats de l'élève choisi",
         firstOnly([] { printPupilReport(); })},
        {"mnuLectRésultElèves", "Lecture des &résultats de tous les élèves pour le niveau choisi",
         [] { showClassResultsViewer(); }},
        {"mnuImpRésultatsElèves", "Im&pression des résultats de tous les élèves pour le niveau choisi",
         firstOnly([] { printClassReport(); })},
        {"mnuSupRésultElevChoisi", "&Suppression des résultats de l'élève choisi",
         firstOnly([] { deletePupilResults(); })},
        {"mnuSuppRésultatsElèves", "Suppression des résultats de &tous les élèves de la classe choisie",
         firstOnly([] { deleteClassResults(); })},
    };
    // The second page gets the password item just after the "mnuSép" separator; the first page
    // instead keeps it in its MDP menu and gains nine class tools at the end of Elèves.
    if (!first) // after the separator
        pupils.insert(std::find_if(pupils.begin(), pupils.end(),
                                   [](const MenuItemDef &d) { return std::strcmp(d.name, "mnuSép") == 0; })
                          + 1,
                      password);
    else
        pupils.insert(pupils.end(),
                      {{"mnuTableauClasse", "T&ableau de la classe", [] { showClassOverview(); }},
                       {"mnuProgrèsElève", "Pr&ogrès de l'élève choisi", [] { showPupilProgress(); }},
                       {"mnuExporterClasse", "E&xporter la classe vers un tableur", [] { exportClassResults(); }},
                       {"mnuDifficultésClasse", "Di&fficultés de la classe", [] { showClassDifficulties(); }},
                       {"mnuTravailClasse", "Travail d&e la classe…", [] { showClassWork(); }},
                       {"mnuImporterElèves", "Importer &une liste d'élèves…", [] { importPupilList(); }},
                       {"mnuRenommerElève", "Reno&mmer l'élève choisi…", [] { showRenamePupilDialog(); }},
                       {"mnuChangerClasse", "Chan&ger l'élève de classe…", [] { showMovePupilDialog(); }},
                       {"mnuArchiverClasse", "Arc&hiver l'année de la classe…", [] { archiveClassYear(); }}});

    // mnuSons and mnuPleinEcran have no action here; their checkable handling is connected at the
    // end of this method.
    std::vector<MenuDef> menus = {
        {"mnuFichier", "&Fichier",
         {{"mnuSons", "&Sons", {}},
          {"mnuPleinEcran", "Plein &écran", {}},
          {"mnuSép1", "", {}}, {"mnuQuitter", "&Quitter", [this] { close(); }}}},
        {"mnuElèves", "&Elèves", pupils},
        {"mnuTables", "&Tables", tableItems()},
    };
    // The Tables menu ends with a separator and the review item.
    menus.back().items.insert(menus.back().items.end(),
                              {{"mnuSép2", "", {}}, {"mnuRevoir", "&Produits à revoir", [] { showReview(); }}});
    if (first) {
        menus.push_back({"mnuOptions", "&Options",
                         {{"mnuEleveDefaut", "Mettre l'élève choisi comme élève par défaut",
                           [this] { onSetDefaultPupil(); }},
                          {"mnuEnleverEleveDefaut", "Enlever l'élève par défaut", [this] { onRemoveDefaultPupil(); }},
                          {"mnuDossierClasses", "&Dossier des classes…", [this] { onDataFolder(); }}}});
        menus.push_back({"mnuMDP", "&MDP",
                         {password,
                          {"mnuChangerMotDePasse", "Changer le mot de passe", [] { showChangePasswordDialog(); }}}});
    }
    menus.push_back({"mnuInfos", "&?",
                     {{"mnuAide", "A&ide", [] { showHelp(); }},
                      {"mnuApropos", "&A propos de Quillaro", [] { showAboutBox(); }}}});

    // Separators are recognised by the "mnuSép" prefix, which covers mnuSép, mnuSép1 and mnuSép2;
    // they still get their object name.
    for (const MenuDef &def : menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(def.text));
        menu->setObjectName(QString::fromUtf8(def.name));
        for (const MenuItemDef &itemDef : def.items) {
            const QString name = QString::fromUtf8(itemDef.name);
            if (name.startsWith(QStringLiteral("mnuSép"))) {
                menu->addSeparator()->setObjectName(name);
                continue;
            }
            QAction *action = menu->addAction(QString::fromUtf8(itemDef.text));
            action->setObjectName(name);
            if (itemDef.action)
                connect(action, &QAction::triggered, this, itemDef.action);
        }
    }
    item(QStringLiteral("mnuAide"))->setShortcut(QKeySequence(Qt::Key_F1));
    // The pupil's own items are there whenever a pupil is shown.
    for (const char *name : {"mnuDifficultésElève", "mnuMonTravail", "mnuRevoir"})
        m_pupilItems << item(QString::fromUtf8(name));
    // The Elèves and Tables menus recheck the pupil items just before they open, so the items
    // follow the first page's pupil even if it changed while this page was hidden.
    for (const char *menu : {"mnuElèves", "mnuTables"})
        connect(findChild<QMenu *>(QString::fromUtf8(menu)), &QMenu::aboutToShow, this, &StartPage::followPupil);
    QAction *sons = item(QStringLiteral("mnuSons"));
    sons->setCheckable(true);
    spoken::exposeCheckableItems(sons);
    // onSounds keeps the Sons mark equal on both pages; Shell::soundOn reads the first page's
    // mark.
    connect(sons, &QAction::triggered, this, &StartPage::onSounds);
    // Shared by both pages like the sound switch, and remembered.
    QAction *fullScreen = item(QStringLiteral("mnuPleinEcran"));
    fullScreen->setCheckable(true);
    spoken::exposeCheckableItems(fullScreen);
    // The initial mark comes from the stored full-screen setting held by Shell.
    fullScreen->setChecked(Shell::fullScreen());
    connect(fullScreen, &QAction::triggered, this, [](bool checked) { Shell::setFullScreen(checked); });
}

// The invitation label is named Label8 here; readDefaultPupil looks it up by that name.
void StartPage::buildFirst()
{
    buildLevelRows();
    buildBottomRow(QStringLiteral("cmdSuite"), QStringLiteral("&Suite"),
                   QStringLiteral("Clique ici pour passer à la deuxième page."), 840, 6960,
                   QStringLiteral("Label8"), 3360, 6960);
    buildMenus();
}

void StartPage::buildSecond()
{
    buildLevelRows();
    buildBottomRow(QStringLiteral("cmdDébut"), QStringLiteral("&Début"),
                   QStringLiteral("Clique ici pour revenir à la première page."), 720, 7200,
                   QStringLiteral("Label2"), 3240, 7080);
    buildMenus();
}

// At construction the pupil label is empty, so the level buttons start disabled until
// readDefaultPupil finds a default pupil.
void StartPage::loadFirst()
{
    TeacherLock::lock();
    // A first page made again starts with sounds off: an open second page
    // shows it too.
    if (StartPage *second = Shell::secondPageIfOpen())
        second->setSoundChecked(false);
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    setLevelButtonsEnabled(!m_pupilLabel->text().isEmpty());
    readDefaultPupil();
    refreshWorkMarks();
}

// Without a default pupil only the invitation is shown; nothing is disabled here, which the
// callers do beforehand.
void StartPage::readDefaultPupil()
{
    QLabel *invite = m_client->findChild<QLabel *>(QStringLiteral("Label8"));
    if (const auto defaultPupil = ResultStore::loadDefaultPupil()) {
        m_classLabel->setText(defaultPupil->className);
        m_pupilLabel->setText(defaultPupil->pupilName);
        setLevelButtonsEnabled(true);
        item(QStringLiteral("mnuLectRésultElève"))->setEnabled(true);
        invite->hide();
    } else {
        invite->show();
    }
}

// Shell::className and pupilName read the first page, and make it if it is not open.
void StartPage::loadSecond()
{
    m_classLabel->setText(Shell::className());
    m_pupilLabel->setText(Shell::pupilName());
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    for (const char *name : kTeacherItems)
        item(QString::fromUtf8(name))->setEnabled(false);
    setLevelButtonsEnabled(!m_pupilLabel->text().isEmpty());
    // The Sons item shows the real state of the sound switch.
    setSoundChecked(Shell::soundOn());
    refreshWorkMarks();
}

// Level 10 on the second page uses slot 10 - 8 = 2. On the first page the mark spans x 60 to 780,
// leaving 60 units before the button at 840, and top + 60 to top + 435 inside the button's
// 495-unit height.
QLabel *StartPage::workMark(int level)
{
    const LevelColumn &column = levelColumn();
    QLabel *&mark = m_workMarks[level - column.firstLevel];
    if (!mark) {
        // In the free space left of the button, 60 units from the page's
        // edge and from the button.
        mark = ui::label(m_client, QStringLiteral("lblTravail%1").arg(level), QString(), 60,
                         column.top(level) + 60, column.left - 120, 375,
                         ui::font(QStringLiteral("Times New Roman"), 8.25, true),
                         {Qt::black, QColor(), true, Qt::AlignCenter, false});
    }
    return mark;
}

// The first page's pupil decides when that page is open; otherwise this page's own label does.
void StartPage::followPupil()
{
    // The pupil shown on the first page, without making that page again
    // when it was closed.
    const auto *first = qobject_cast<StartPage *>(Shell::findWindow(QStringLiteral("frmDébut")));
    const bool pupil = !(first ? first : this)->pupilLabel()->text().isEmpty();
    for (QAction *a : std::as_const(m_pupilItems))
        a->setEnabled(pupil);
}

// readLevelWorks is indexed by level number, not by row. A level without a mark only hides a label
// made earlier and creates none; marked levels show "à faire" on orange or "fait" on green, with
// the detail as tool tip and accessible description.
void StartPage::refreshWorkMarks()
{
    followPupil();
    const LevelWorks works = readLevelWorks(m_classLabel->text(), m_pupilLabel->text(), Clock::today());
    const int firstLevel = levelColumn().firstLevel;
    for (int level = firstLevel; level < firstLevel + 7; ++level) {
        const LevelWork &work = works[size_t(level)];
        if (work.mark == WorkMark::None) {
            if (QLabel *mark = m_workMarks[level - firstLevel])
                mark->hide();
            continue;
        }
        QLabel *mark = workMark(level);
        const bool toDo = work.mark == WorkMark::ToDo;
        mark->setText(toDo ? QStringLiteral("à faire") : QStringLiteral("fait"));
        ui::setColors(mark, Qt::black, toDo ? QColor(0xFF, 0xC0, 0x40) : QColor(0x80, 0xE0, 0x80));
        const QString text = levelWorkText(work);
        mark->setToolTip(text);
        mark->setAccessibleName(QStringLiteral("Niveau %1 : %2").arg(level).arg(mark->text()));
        mark->setAccessibleDescription(text);
        mark->show();
    }
}

// Called by Shell::setFullScreen so both pages show the same mark; setChecked does not emit
// triggered, so it does not call setFullScreen again.
void StartPage::setFullScreenChecked(bool checked)
{
    item(QStringLiteral("mnuPleinEcran"))->setChecked(checked);
}

// Both pages are reached through Shell, which makes either page if it is not open, so the mark is
// set on both.
void StartPage::onSounds(bool checked)
{
    // The action has already toggled its own mark: `checked` is the new state.
    // The clips are loaded now, so that the first one plays without a pause.
    if (checked)
        Sound::load();
    Shell::firstPage()->setSoundChecked(checked);
    Shell::secondPage()->setSoundChecked(checked);
}

// Class and pupil are cleared and the marks and pupil items refreshed before the class dialog
// opens.
void StartPage::onClassItem()
{
    m_classLabel->clear();
    m_pupilLabel->clear();
    refreshWorkMarks();
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    showClassDialog();
}

// Without a class the item stops after clearing the pupil; otherwise the read item and the level
// buttons are enabled on both pages before the pupil dialog opens.
void StartPage::onPupilItem()
{
    m_pupilLabel->clear();
    refreshWorkMarks();
    if (m_classLabel->text().isEmpty()) {
        Msg::error(this, QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    Shell::setReadPupilResultsEnabled(true);
    Shell::firstPage()->setLevelButtonsEnabled(true);
    Shell::secondPage()->setLevelButtonsEnabled(true);
    showPupilDialog();
}

void StartPage::onSetDefaultPupil()
{
    TeacherLock::lock();
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(true);
    const QString className = m_classLabel->text();
    const QString pupilName = m_pupilLabel->text();
    // The pupil is saved under the class shown; on success nothing more is done.
    if (ResultStore::saveDefaultPupil(className, pupilName))
        return;
    // Say why the default pupil was not recorded, rather than let the
    // teacher find out at the next start.
    QString reason = ResultStore::lastChangeWasBusy() ? ResultStore::busyReason() : classNameProblem(className);
    // The first non-empty reason wins: the busy store, then the class name, then the pupil name,
    // then the generic file message.
    if (reason.isEmpty())
        reason = pupilNameProblem(pupilName);
    if (reason.isEmpty())
        reason = QStringLiteral("le fichier « DEFAUT.txt » n'a pas pu être écrit (dossier protégé ou disque plein ?).");
    Msg::error(this, QStringLiteral("L'élève par défaut n'a pas été enregistré : ") + reason);
}

void StartPage::onRemoveDefaultPupil()
{
    TeacherLock::lock();
    // The read item is disabled even when the removal fails.
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    if (!ResultStore::removeDefaultPupil())
        Msg::error(this, QStringLiteral("L'élève par défaut n'a pas été enlevé : ")
                             + (ResultStore::lastChangeWasBusy()
                                    ? ResultStore::busyReason()
                                    : QStringLiteral("le fichier « DEFAUT.txt » n'a pas pu être supprimé (dossier protégé ?).")));
}

void StartPage::onDataFolder()
{
    TeacherLock::lock();
    // The dialog opens at the current data folder, or at the working directory when none is set.
    const QString current = ResultStore::dataFolder().isEmpty() ? QDir::currentPath() : ResultStore::dataFolder();
    QFileDialog dialog(this, QStringLiteral("Dossier des classes"), current);
    dialog.setObjectName(QStringLiteral("dlgDossierClasses"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Cancel or an empty selection leaves the folder and the page unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = QDir(dialog.selectedFiles().constFirst()).absolutePath();
    // A folder that dataFolderProblem rejects is not used and not saved.
    const QString problem = ResultStore::dataFolderProblem(folder);
    if (!problem.isEmpty()) {
        Msg::error(this, problem + QStringLiteral(" Le dossier des classes n'a pas été changé."));
        return;
    }
    // The folder is used for this run even when saving the setting fails; that failure only brings
    // a message.
    useDataFolder(folder);
    warnAboutSharedMount(this, folder);
    QSettings settings = UserSettings::open();
    settings.setValue(QLatin1String(dataFolderSetting), folder);
    if (!UserSettings::save(settings))
        Msg::error(this, QStringLiteral("Le dossier des classes est changé, mais pour cette fois seulement : "
                                        "vos réglages n'ont pas pu être enregistrés."));
    // The class and pupil shown belong to the old folder: start again from
    // the default pupil of the new one.
    m_classLabel->clear();
    // The level buttons and the read item stay disabled unless the new folder has a default pupil.
    m_pupilLabel->clear();
    setLevelButtonsEnabled(false);
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    readDefaultPupil();
    refreshWorkMarks();
}

// Forwards to QMainWindow; with WA_DeleteOnClose set in the constructor the page is then deleted.
void StartPage::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}

// The event still goes to QMainWindow, whose result is returned.
bool StartPage::event(QEvent *event)
{
    // Back on the page: the work may have been set, done or changed on
    // another computer meanwhile, or the day may have changed.
    if (event->type() == QEvent::WindowActivate)
        refreshWorkMarks();
    return QMainWindow::event(event);
}

namespace Shell {
// Only pages still open are refreshed; a closed page is not made again.
void refreshWorkMarks()
{
    for (const QString &name : {QStringLiteral("frmDébut"), QStringLiteral("frmSuite")})
        if (auto *page = qobject_cast<StartPage *>(findWindow(name)))
            page->refreshWorkMarks();
}
} // namespace Shell

} // namespace quillaro
