/*
 * Builds the "Configuration Journée" window, fills it from krt.ini and writes the edited values
 * back. CommandeInfosJournee creates the widget in an MDI subwindow, centres it, shows it, then
 * calls ParamIni so the fields hold the file's values. User edits and button clicks mark the
 * window modified, which adds the "*" to the title. "Valider" checks that krt.ini can be read at
 * the typed location, rewrites it through krt::Modini, asks for the window to close, then re-reads
 * the shared parameters. Closing with unvalidated changes goes through the same validation.
 */
#include "config/fenetre_tconfig.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/ini.h"
#include "config/parametres.h"
#include "mail/fenetre_configkrt.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/protection.h"

namespace krt {

namespace {

// Widths in pixels: narrow fields hold short numbers, wide ones hold full paths.
constexpr int kEtroite = 60;
constexpr int kLarge = 320;

// The widget is owned by `parent`, and its object name is the fixed one passed in.
QLineEdit* NouvelleZone(QWidget* parent, const char* nom, const QString& conseil) {
    auto* zone = new QLineEdit(parent);
    zone->setObjectName(QString::fromUtf8(nom));
    zone->setToolTip(conseil);
    return zone;
}

QRadioButton* NouveauBouton(QWidget* parent, const char* nom, const QString& legende, const QString& conseil) {
    auto* bouton = new QRadioButton(legende, parent);
    bouton->setObjectName(QString::fromUtf8(nom));
    bouton->setToolTip(conseil);
    return bouton;
}

}  // namespace

Tconfig::Tconfig(TContexte& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("config");
    // Qt shows the "[*]" placeholder as an asterisk only while windowModified is true.
    setWindowTitle(QStringLiteral("Configuration Journée[*]"));
    Construire();
}

void Tconfig::Construire() {
    auto* titre = new QLabel(QStringLiteral("Configuration"), this);
    titre->setObjectName("Label5");
    QFont police = titre->font();
    police.setBold(true);
    police.setPointSize(police.pointSize() + 4);
    titre->setFont(police);

    const QString conseilNumero = QStringLiteral("Entrez le Numéro de la journée");
    ZChamp_ = NouvelleZone(this, "ZChamp", QStringLiteral("nom du championnat"));
    ZEmplini_ = NouvelleZone(this, "ZEmplini", QStringLiteral("emplacement du fichier krt.ini"));
    ZNumAvJ_ = NouvelleZone(this, "ZNumAvJ", conseilNumero);
    ZNumJ_ = NouvelleZone(this, "ZNumJ", conseilNumero);
    ZRepKRX_ = NouvelleZone(this, "ZRepKRX", QStringLiteral("Zone ou sont stockés les fichiers KRX"));
    ZRepEnr_ = NouvelleZone(this, "ZRepEnr", QStringLiteral("Zone ou le programme doit effectuer la sauvegarde"));
    ZRepKRX_->setMinimumWidth(kLarge);
    ZRepEnr_->setMinimumWidth(kLarge);
    ZEmplini_->setMinimumWidth(kLarge);

    auto* grille = new QGridLayout;
    int ligne = 0;
    enum class TLargeur { Etroite, Normale };
    const auto ajouter = [&](const QString& etiquette, QLineEdit* zone, TLargeur largeur) {
        auto* label = new QLabel(etiquette, this);
        label->setBuddy(zone);
        grille->addWidget(label, ligne, 0);
        if (largeur == TLargeur::Etroite) {
            // A narrow field is aligned left so it keeps its fixed width instead of filling the
            // grid column.
            zone->setFixedWidth(kEtroite);
            grille->addWidget(zone, ligne, 1, Qt::AlignLeft);
        } else {
            grille->addWidget(zone, ligne, 1);
        }
        ++ligne;
    };
    // Le "&" souligne la lettre d'Alt sans changer le texte ; ni F, B, E, A (menus) ni X (quitter).
    ajouter(QStringLiteral("&Championnat"), ZChamp_, TLargeur::Etroite);
    ajouter(QStringLiteral("Em&placement fichier ini :"), ZEmplini_, TLargeur::Normale);
    ajouter(QStringLiteral("&Dernière Journée"), ZNumAvJ_, TLargeur::Etroite);
    ajouter(QStringLiteral("&journée N°"), ZNumJ_, TLargeur::Etroite);
    ajouter(QStringLiteral("&Rép. des fichiers \"Equipe\""), ZRepKRX_, TLargeur::Normale);
    ajouter(QStringLiteral("Rép. de &sauvegarde"), ZRepEnr_, TLargeur::Normale);

    // Deux groupes exclusifs : le genre de journée, le format des noms.
    const QString conseilJournee = QStringLiteral("Choisissez la journée à arbitrer");
    auto* journee = new QGroupBox(this);
    ChampBtn_ = NouveauBouton(journee, "ChampBtn", QStringLiteral("Journée C&hampionnat"), conseilJournee);
    CoupeBtn_ = NouveauBouton(journee, "CoupeBtn", QStringLiteral("Journée C&oupe"), conseilJournee);
    auto* boutonsJournee = new QVBoxLayout(journee);
    boutonsJournee->addWidget(ChampBtn_);
    boutonsJournee->addWidget(CoupeBtn_);

    auto* noms = new QGroupBox(this);
    NAncBtn_ = NouveauBouton(noms, "NAncBtn", QStringLiteral("&noms non-formatés"), QString());
    NNouvBtn_ = NouveauBouton(noms, "NNouvBtn", QStringLiteral("Noms forma&tés"), QString());
    // ParamIni never sets this group, so "formatted names" is checked each time the window opens,
    // whatever p.NomsFormates holds.
    NNouvBtn_->setChecked(true);
    auto* boutonsNoms = new QVBoxLayout(noms);
    boutonsNoms->addWidget(NAncBtn_);
    boutonsNoms->addWidget(NNouvBtn_);

    auto* mail = new QPushButton(QStringLiteral("&Mail"), this);
    mail->setObjectName("Button2");
    auto* valider = new QPushButton(QStringLiteral("&Valider"), this);
    valider->setObjectName("Button1");
    valider->setToolTip(QStringLiteral("Validation et modification du fichier ini"));
    Relier(mail, &QPushButton::clicked, this, ctx_.Dialogues, &Tconfig::Button2Click);
    Relier(valider, &QPushButton::clicked, this, ctx_.Dialogues, &Tconfig::Button1Click);
    // Entrée dans une zone : "Valider", le bouton par défaut.
    for (QLineEdit* zone : findChildren<QLineEdit*>()) {
        connect(zone, &QLineEdit::returnPressed, valider, &QPushButton::click);
        // textEdited fires only on user edits, not on setText, so filling the fields in ParamIni
        // does not mark the window modified.
        connect(zone, &QLineEdit::textEdited, this, [this] { setWindowModified(true); });
    }
    for (QRadioButton* bouton : findChildren<QRadioButton*>())
        connect(bouton, &QRadioButton::clicked, this, [this] { setWindowModified(true); });

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(mail);
    boutons->addStretch();
    boutons->addWidget(valider);

    auto* tout = new QVBoxLayout(this);
    tout->addWidget(titre, 0, Qt::AlignHCenter);
    tout->addLayout(grille);
    tout->addWidget(journee);
    tout->addWidget(noms);
    tout->addLayout(boutons);
}

void Tconfig::ParamIni() {
    ctx_.RelireIni();
    const TParametres& p = ctx_.Parametres;
    // Genre vide ou inconnu : journée de coupe.
    (p.TypeJournee == "J" ? ChampBtn_ : CoupeBtn_)->setChecked(true);
    ZNumJ_->setText(VersUnicode(p.NumJournee));
    ZRepKRX_->setText(VersUnicode(p.RepEquipes));
    ZRepEnr_->setText(VersUnicode(p.RepSauvegarde));
    ZNumAvJ_->setText(VersUnicode(p.DerniereJournee));
    ZChamp_->setText(VersUnicode(p.Championnat));
    ZEmplini_->setText(VersUnicode(p.RepIni));
    // Resets the flag after filling, so reopened or refreshed values do not count as unvalidated
    // changes.
    setWindowModified(false);
}

void Tconfig::Button1Click() {
    TParametres& p = ctx_.Parametres;
    // L'emplacement saisi sert tel quel, même refusé : l'arbitre le corrigera.
    p.RepIni = VersAnsi(ZEmplini_->text());
    // The path checked is the typed text followed directly by "krt.ini", so the text must end with
    // its separator. For example, "data/" gives "data/krt.ini".
    if (!FichierLisible(CheminIni(p))) {
        ctx_.Dialogues.Message(
            this, QStringLiteral("Chemin de KRT.INI erroné, veuillez le corriger avant de fermer la fenêtre!"));
        return;
    }
    // The choice is read before Modini, which asks for the window to close.
    const bool formates = NNouvBtn_->isChecked();
    Modini();
    // Re-reading puts what was just written into the shared parameters. After the read, RepIni
    // ends with "/" even if it was typed without one.
    ctx_.RelireIni();
    // The formatted-names choice is not part of TValeursJournee, so it never reaches krt.ini. It
    // is kept only in the shared parameters and set after the re-read.
    p.NomsFormates = formates;
}

void Tconfig::Modini() {
    TValeursJournee v;
    v.Championnat = VersAnsi(ZChamp_->text());
    v.Emplacement = VersAnsi(ZEmplini_->text());
    // Un std::string déplacé : l'affectation d'un const char* donne un faux avertissement à GCC 12 -O3.
    v.TypeJournee = std::string(ChampBtn_->isChecked() ? "J" : "C");
    v.NumJournee = VersAnsi(ZNumJ_->text());
    v.RepEquipes = VersAnsi(ZRepKRX_->text());
    v.RepSauvegarde = VersAnsi(ZRepEnr_->text());
    v.DerniereJournee = VersAnsi(ZNumAvJ_->text());
    krt::Modini(ctx_.Parametres, v);
    // Clearing the flag here is what tells closeEvent's callback that validation succeeded.
    setWindowModified(false);
    // La fermeture est différée : la validation se termine avant la destruction.
    FermerFenetre(this);
}

void Tconfig::Button2Click() { OuvrirConfigMail(ctx_); }

void Tconfig::closeEvent(QCloseEvent* evenement) {
    // Des valeurs changées et pas validées : la question ; "Oui" valide (un emplacement
    // refusé garde la fenêtre ouverte).
    const bool fermer = FermetureAcceptee(ctx_, this, [this] {
        Button1Click();
        // When the location is refused, Modini is skipped and the flag stays set, so this returns
        // false and the close is ignored.
        return !isWindowModified();
    });
    if (fermer)
        evenement->accept();
    else
        evenement->ignore();
}

void CommandeInfosJournee(TContexte& ctx) {
    auto* fenetre = new Tconfig(ctx);
    QMdiSubWindow* sous = ctx.AjouterFenetre(fenetre);
    // Seule la case de fermeture dans la barre de titre ; le style ne la dessine qu'avec le
    // menu système, qui offre alors "Fermer".
    sous->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
    // Sizes the widget to its contents, then centres the subwindow in the MDI viewport. qMax keeps
    // the top-left corner visible. For example, an 800-pixel viewport and a 500-pixel window give
    // x = 150, while a 900-pixel window gives -50, clamped to 0.
    const auto centrer = [&ctx, fenetre, sous] {
        AjusterAuContenu(fenetre);
        // Without an MDI area there is nothing to centre in, so only the size is adjusted.
        if (!ctx.Zone) return;
        const QRect zone = ctx.Zone->viewport()->rect();
        sous->move(qMax(0, (zone.width() - sous->width()) / 2), qMax(0, (zone.height() - sous->height()) / 2));
    };
    centrer();
    sous->show();
    // Filled after show, so the second centring can use the size needed by the paths that were
    // read.
    fenetre->ParamIni();
    // Les chemins lus se montrent en entier.
    centrer();
}

}  // namespace krt
