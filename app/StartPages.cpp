#include "app/StartPages.h"

#include "app/Features.h"
#include "app/Platform.h"
#include "app/Shell.h"
#include "app/TeacherLock.h"
#include "app/Ui.h"
#include "records/ResultStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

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

struct LevelLine
{
    const char *description;
    double size;
    const char *labelName; // name of the description label on its page
};

const LevelLine kFirstPageLevels[7] = {
    {"Ecrire le produit", 20.25, "Label1"},
    {"Dessiner le quadrillage", 20.25, "Label2"},
    {"Calculer le produit de deux nombres de 1 chiffre avec quadrillage", 18, "Label3"},
    {"Calculer le produit de deux nombres de 1 chiffre sans quadrillage", 18, "Label4"},
    {"Calculer le produit d'un nombre entre 10 et 20 par un nombre de 1 chiffre", 15.75, "Label5"},
    {"Calculer le produit d'un nombre de dizaines par un nombre de 1 chiffre", 15.75, "Label6"},
    {"Calculer le produit d'un nb de 2 chiffres par un nb de 1 chiffre avec tableau", 15.75, "Label7"},
};

const LevelLine kSecondPageLevels[7] = {
    {"Calculer le produit d'un nb de 2 chiffres par un nb de 1 chiffre sans tableau", 15.75, "Label7"},
    {"Calculer le produit d'un nombre de 3 chiffres par un nombre de 1 chiffre", 15.75, "Label8"},
    {"Calculer le produit de 2 nombres de 2 chiffres avec tableau", 15.75, "Label9"},
    {"Calculer le produit de 2 nombres de 2 chiffres sans tableau", 15.75, "Label1"},
    {"Calculer le produit d'un nb de 3 chiffres par un nb de 2 chiffres", 15.75, "Label10"},
    {"Calculer le produit de 2 nombres entiers de 3 chiffres", 15.75, "Label11"},
    {"Calculer le produit d'un nombre décimal par un nombre entier", 15.75, "Label12"},
};

// The items that teacher operations lock, besides the seven teacher items.
const char *const kTeacherItems[] = {"mnuImpRésultElèveChoisi", "mnuLectRésultElèves",
                                     "mnuImpRésultatsElèves", "mnuSupRésultElevChoisi",
                                     "mnuSuppRésultatsElèves"};

void quitProgram()
{
    // Every window closes, nothing is asked.
    QApplication::closeAllWindows();
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        w->hide();
    QCoreApplication::quit();
}
} // namespace

StartPage::StartPage(Kind kind) : m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(kind == Kind::First ? QStringLiteral("frmDébut") : QStringLiteral("frmSuite"));
    setWindowTitle(QStringLiteral("QUILLARO"));
    setFont(ui::font(QStringLiteral("Times New Roman"), 12));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    ui::setBackground(m_client, kPageYellow);
    setCentralWidget(m_client);

    ui::label(m_client, QStringLiteral("lblTitre"), QStringLiteral(" QUILLARO "), 2700, 360, 0, 0,
              ui::font(QStringLiteral("Times New Roman"), 36),
              {kDarkRed, kGrey, true, Qt::AlignCenter, false, true});

    const QFont nameFont = ui::font(QStringLiteral("Times New Roman"), 18.75, true);
    const bool first = kind == Kind::First;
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

    m_client->setFixedSize(ui::px(11850), ui::px(8160));
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    if (first)
        loadFirst();
    else
        loadSecond();
}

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

QAction *StartPage::addItem(QMenu *menu, const QString &name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

void StartPage::buildFirst()
{
    const QFont buttonFont = ui::font(QStringLiteral("Times New Roman"), 18);
    for (int i = 0; i < 7; ++i) {
        const int top = 1560 + 720 * i;
        const int level = i + 1;
        QPushButton *b = ui::button(m_client, QStringLiteral("cmd%1").arg(level), QString::number(level),
                                    840, top, 495, 495, buttonFont, kLevelToolTip);
        connect(b, &QPushButton::clicked, this, [level] { showLevelPage(level); });
        m_levelButtons.append(b);
        const LevelLine &line = kFirstPageLevels[i];
        ui::label(m_client, QString::fromUtf8(line.labelName), QString::fromUtf8(line.description),
                  1680, top + 15, 0, 0, ui::font(QStringLiteral("Times New Roman"), line.size),
                  {kDarkBlue, kLightYellow, false, Qt::AlignLeft | Qt::AlignVCenter, false, true});
    }
    const QFont bigButton = ui::font(QStringLiteral("MS Sans Serif"), 18);
    QPushButton *suite = ui::button(m_client, QStringLiteral("cmdSuite"), QStringLiteral("&Suite"), 840,
                                    6960, 1935, 735, bigButton,
                                    QStringLiteral("Clique ici pour passer à la deuxième page."));
    connect(suite, &QPushButton::clicked, this, [] { Shell::bringToFront(Shell::secondPage()); });
    ui::label(m_client, QStringLiteral("Label8"), kChooseFirst, 3360, 6960, 5175, 615,
              ui::font(QStringLiteral("Times New Roman"), 14.25),
              {kPurple, Qt::white, false, Qt::AlignCenter, true});
    QPushButton *quit = ui::button(m_client, QStringLiteral("cmdQuitter"), QStringLiteral("&Quitter"),
                                   9120, 6960, 1935, 735, bigButton, kQuitToolTip);
    connect(quit, &QPushButton::clicked, this, &quitProgram);

    // Menus
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("mnuFichier"));
    QAction *sons = addItem(file, QStringLiteral("mnuSons"), QStringLiteral("&Sons"));
    sons->setCheckable(true);
    connect(sons, &QAction::triggered, this, &StartPage::onSounds);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSép1"));
    connect(addItem(file, QStringLiteral("mnuQuitter"), QStringLiteral("&Quitter")), &QAction::triggered,
            this, &QWidget::close);

    QMenu *pupils = bar->addMenu(QStringLiteral("&Elèves"));
    pupils->setObjectName(QStringLiteral("mnuElèves"));
    connect(addItem(pupils, QStringLiteral("mnuEntChoixClasse"), QStringLiteral("Entrée et choix de la &classe")),
            &QAction::triggered, this, &StartPage::onClassItem);
    connect(addItem(pupils, QStringLiteral("mnuEntChoixElève"), QStringLiteral("Entrée et choix des &noms d'élèves")),
            &QAction::triggered, this, &StartPage::onPupilItem);
    connect(addItem(pupils, QStringLiteral("mnuLectRésultElève"),
                    QStringLiteral("&Lecture des résultats de l'élève choisi")),
            &QAction::triggered, this, [] { showPupilResultsViewer(); });
    pupils->addSeparator()->setObjectName(QStringLiteral("mnuSép"));
    connect(addItem(pupils, QStringLiteral("mnuImpRésultElèveChoisi"),
                    QStringLiteral("&Impression des résultats de l'élève choisi")),
            &QAction::triggered, this, [] { printPupilReport(); });
    connect(addItem(pupils, QStringLiteral("mnuLectRésultElèves"),
                    QStringLiteral("Lecture des &résultats de tous les élèves pour le niveau choisi")),
            &QAction::triggered, this, [] { showClassResultsViewer(); });
    connect(addItem(pupils, QStringLiteral("mnuImpRésultatsElèves"),
                    QStringLiteral("Im&pression des résultats de tous les élèves pour le niveau choisi")),
            &QAction::triggered, this, [] { printClassReport(); });
    connect(addItem(pupils, QStringLiteral("mnuSupRésultElevChoisi"),
                    QStringLiteral("&Suppression des résultats de l'élève choisi")),
            &QAction::triggered, this, [] { deletePupilResults(); });
    connect(addItem(pupils, QStringLiteral("mnuSuppRésultatsElèves"),
                    QStringLiteral("Suppression des résultats de &tous les élèves de la classe choisie")),
            &QAction::triggered, this, [] { deleteClassResults(); });

    QMenu *tables = bar->addMenu(QStringLiteral("&Tables"));
    tables->setObjectName(QStringLiteral("mnuTables"));
    for (int t = 2; t <= 9; ++t)
        connect(addItem(tables, QStringLiteral("mnuTable%1").arg(t),
                        QStringLiteral("Table de multiplication de &%1").arg(t)),
                &QAction::triggered, this, [t] { showTableDrill(t); });

    QMenu *options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    connect(addItem(options, QStringLiteral("mnuEleveDefaut"),
                    QStringLiteral("Mettre l'élève choisi comme élève par défaut")),
            &QAction::triggered, this, &StartPage::onSetDefaultPupil);
    connect(addItem(options, QStringLiteral("mnuEnleverEleveDefaut"), QStringLiteral("Enlever l'élève par défaut")),
            &QAction::triggered, this, &StartPage::onRemoveDefaultPupil);

    QMenu *mdp = bar->addMenu(QStringLiteral("&MDP"));
    mdp->setObjectName(QStringLiteral("mnuMDP"));
    connect(addItem(mdp, QStringLiteral("mnuMotDePasse"), QStringLiteral("Saisie du mot de passe")),
            &QAction::triggered, this, [] { showPasswordDialog(); });
    connect(addItem(mdp, QStringLiteral("mnuChangerMotDePasse"), QStringLiteral("Changer le mot de passe")),
            &QAction::triggered, this, [] { showChangePasswordDialog(); });

    QMenu *infos = bar->addMenu(QStringLiteral("&?"));
    infos->setObjectName(QStringLiteral("mnuInfos"));
    connect(addItem(infos, QStringLiteral("mnuApropos"), QStringLiteral("&A propos de Quillaro")),
            &QAction::triggered, this, [] { showAboutBox(); });
}

void StartPage::buildSecond()
{
    const QFont buttonFont = ui::font(QStringLiteral("Times New Roman"), 18);
    for (int i = 0; i < 7; ++i) {
        const int top = 2280 + 720 * i;
        const int level = i + 8;
        QPushButton *b = ui::button(m_client, QStringLiteral("cmd%1").arg(level), QString::number(level),
                                    720, top, 615, 495, buttonFont, kLevelToolTip);
        connect(b, &QPushButton::clicked, this, [level] { showLevelPage(level); });
        m_levelButtons.append(b);
        const LevelLine &line = kSecondPageLevels[i];
        ui::label(m_client, QString::fromUtf8(line.labelName), QString::fromUtf8(line.description),
                  i == 0 ? 1560 : 1680, top + 15, 0, 0,
                  ui::font(QStringLiteral("Times New Roman"), line.size),
                  {kDarkBlue, kLightYellow, false, Qt::AlignLeft | Qt::AlignVCenter, false, true});
    }
    const QFont bigButton = ui::font(QStringLiteral("MS Sans Serif"), 18);
    QPushButton *back = ui::button(m_client, QStringLiteral("cmdDébut"), QStringLiteral("&Début"), 720, 7200,
                                   1935, 735, bigButton,
                                   QStringLiteral("Clique ici pour revenir à la première page."));
    connect(back, &QPushButton::clicked, this, [] { Shell::bringToFront(Shell::firstPage()); });
    ui::label(m_client, QStringLiteral("Label2"), kChooseFirst, 3240, 7200, 5175, 615,
              ui::font(QStringLiteral("Times New Roman"), 14.25),
              {kPurple, Qt::white, false, Qt::AlignCenter, true});
    QPushButton *quit = ui::button(m_client, QStringLiteral("cmdQuitter"), QStringLiteral("&Quitter"),
                                   9120, 7080, 1935, 735, bigButton, kQuitToolTip);
    connect(quit, &QPushButton::clicked, this, &quitProgram);

    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("mnuFichier"));
    QAction *sons = addItem(file, QStringLiteral("mnuSons"), QStringLiteral("&Sons"));
    sons->setCheckable(true);
    connect(sons, &QAction::triggered, this, &StartPage::onSounds);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSép1"));
    connect(addItem(file, QStringLiteral("mnuQuitter"), QStringLiteral("&Quitter")), &QAction::triggered,
            this, &QWidget::close);

    QMenu *pupils = bar->addMenu(QStringLiteral("&Elèves"));
    pupils->setObjectName(QStringLiteral("mnuElèves"));
    connect(addItem(pupils, QStringLiteral("mnuEntChoixClasse"), QStringLiteral("Entrée et choix de la &classe")),
            &QAction::triggered, this, &StartPage::onClassItem);
    connect(addItem(pupils, QStringLiteral("mnuEntChoixElève"), QStringLiteral("Entrée et choix des &noms d'élèves")),
            &QAction::triggered, this, &StartPage::onPupilItem);
    connect(addItem(pupils, QStringLiteral("mnuLectRésultElève"),
                    QStringLiteral("&Lecture des résultats de l'élève choisi")),
            &QAction::triggered, this, [] { showPupilResultsViewer(); });
    pupils->addSeparator()->setObjectName(QStringLiteral("mnuSép"));
    connect(addItem(pupils, QStringLiteral("mnuMotDePasse"), QStringLiteral("Saisie du &mot de passe")),
            &QAction::triggered, this, [] { showPasswordDialog(); });
    // Reading, printing and deleting class results is done from the first
    // page: these five items stay disabled here.
    addItem(pupils, QStringLiteral("mnuImpRésultElèveChoisi"),
            QStringLiteral("&Impression des résultats de l'élève choisi"));
    connect(addItem(pupils, QStringLiteral("mnuLectRésultElèves"),
                    QStringLiteral("Lecture des &résultats de tous les élèves pour le niveau choisi")),
            &QAction::triggered, this, [] { showClassResultsViewer(); });
    addItem(pupils, QStringLiteral("mnuImpRésultatsElèves"),
            QStringLiteral("Im&pression des résultats de tous les élèves pour le niveau choisi"));
    addItem(pupils, QStringLiteral("mnuSupRésultElevChoisi"), QStringLiteral("&Suppression des résultats de l'élève choisi"));
    addItem(pupils, QStringLiteral("mnuSuppRésultatsElèves"),
            QStringLiteral("Suppression des résultats de &tous les élèves de la classe choisie"));

    QMenu *tables = bar->addMenu(QStringLiteral("&Tables"));
    tables->setObjectName(QStringLiteral("mnuTables"));
    for (int t = 2; t <= 9; ++t)
        connect(addItem(tables, QStringLiteral("mnuTable%1").arg(t),
                        QStringLiteral("Table de multiplication de &%1").arg(t)),
                &QAction::triggered, this, [t] { showTableDrill(t); });

    QMenu *infos = bar->addMenu(QStringLiteral("&?"));
    infos->setObjectName(QStringLiteral("mnuInfos"));
    connect(addItem(infos, QStringLiteral("mnuApropos"), QStringLiteral("&A propos de Quillaro")),
            &QAction::triggered, this, [] { showAboutBox(); });
}

void StartPage::loadFirst()
{
    TeacherLock::lock();
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    setLevelButtonsEnabled(!m_pupilLabel->text().isEmpty());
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
}

void StartPage::onSounds(bool checked)
{
    // The action has already toggled its own mark: `checked` is the new state.
    Shell::firstPage()->setSoundChecked(checked);
    Shell::secondPage()->setSoundChecked(checked);
}

void StartPage::onClassItem()
{
    m_classLabel->clear();
    m_pupilLabel->clear();
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    showClassDialog();
}

void StartPage::onPupilItem()
{
    m_pupilLabel->clear();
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
    if (ResultStore::saveDefaultPupil(className, pupilName))
        return;
    // Say why the default pupil was not recorded, rather than let the
    // teacher find out at the next start.
    QString reason = classNameProblem(className);
    if (reason.isEmpty())
        reason = pupilNameProblem(pupilName);
    if (reason.isEmpty())
        reason = QStringLiteral("le fichier « DEFAUT.txt » n'a pas pu être écrit (dossier protégé ou disque plein ?).");
    Msg::error(this, QStringLiteral("L'élève par défaut n'a pas été enregistré : ") + reason);
}

void StartPage::onRemoveDefaultPupil()
{
    TeacherLock::lock();
    item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    if (!ResultStore::removeDefaultPupil())
        Msg::error(this, QStringLiteral("L'élève par défaut n'a pas été enlevé : le fichier « DEFAUT.txt » "
                                        "n'a pas pu être supprimé (dossier protégé ?)."));
}

void StartPage::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}

} // namespace quillaro
