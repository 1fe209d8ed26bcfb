/*
 * Builds two windows that edit the mail settings and the message text, both kept in the program's
 * parameters. TConfigKRT is created, registered, filled by Remplir and then resized by
 * OuvrirConfigMail. Typing only marks the window modified, and closeEvent writes the subject,
 * sender, reply and sending program. The mail client path is the exception: it is written as soon
 * as it is chosen. TMessEnv is opened from the "Message" button with the stored text and writes
 * the whole text back when it closes. When a write fails during either close, the user chooses
 * between keeping the window and its values or losing them.
 */
#include "mail/fenetre_configkrt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "config/parametres.h"
#include "mail/courrier.h"
#include "mail/expedition.h"
#include "mail/fenetre_carnet.h"
#include "mail/reglages.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"
#include "ui/protection.h"

namespace krt {

namespace {

// The same advice text serves as both tooltip and status-bar tip, and the icon comes from the
// parent's current style.
QPushButton* BoutonGlyphe(QWidget* parent, const char* nom, const QString& legende, const QString& conseil,
                          QStyle::StandardPixmap glyphe) {
    auto* bouton = new QPushButton(parent->style()->standardIcon(glyphe), legende, parent);
    bouton->setObjectName(nom);
    bouton->setToolTip(conseil);
    bouton->setStatusTip(conseil);
    return bouton;
}

QLineEdit* Zone(QWidget* parent, const char* nom, const QString& texte) {
    auto* zone = new QLineEdit(texte, parent);
    zone->setObjectName(nom);
    return zone;
}

// Les lignes de la zone de texte, sans perdre une dernière ligne vide.
TLignes LignesDe(const QPlainTextEdit* zone) {
    const QString texte = zone->toPlainText();
    // An empty editor gives an empty list rather than one blank line. The text is converted to
    // ANSI before it is split.
    return texte.isEmpty() ? TLignes{} : DecouperLignes(VersAnsi(texte + '\n'));
}

// Inverse of LignesDe: the lines are joined with '\n' and no trailing newline is added, so the
// editor does not open with an extra empty line.
QString TexteDe(const TLignes& lignes) {
    QStringList texte;
    for (const auto& l : lignes) texte << VersUnicode(l);
    return texte.join('\n');
}

// Une fermeture dont l'écriture a échoué : l'erreur est déjà montrée ; l'arbitre
// choisit entre garder la fenêtre (et ses valeurs) ou la fermer quand même.
bool FermerMalgreEchec(TContexte& ctx, QWidget* fenetre, const QString& perte) {
    // A true result lets the close go ahead and drops the values that could not be written.
    return ctx.Dialogues.Confirmer(fenetre, perte + QStringLiteral("\nFermer la fenêtre quand même ?"));
}

}  // namespace

// Every child widget gets this window as its Qt parent and is deleted with it. The initial texts
// are only shown until Remplir replaces them.
TConfigKRT::TConfigKRT(TContexte& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      eudorconf_(BoutonGlyphe(this, "Eudorconf", QStringLiteral("Eudora"),
                              QStringLiteral("Indiquez le chemin vers Eudora.exe"), QStyle::SP_DirOpenIcon)),
      chemEud_(new QLabel(QStringLiteral("Chemin Eudora"), this)),
      messageEudo_(BoutonGlyphe(this, "MessageEudo", QStringLiteral("Message"),
                                QStringLiteral("Modifiez le message envoyé"), QStyle::SP_FileDialogDetailedView)),
      joueurs_(BoutonGlyphe(this, "Joueurs", QStringLiteral("Joueurs"), QStringLiteral("Adresses des équipes"),
                            QStyle::SP_FileDialogListView)),
      sujetMail_(Zone(this, "SujetMail", QStringLiteral("KRT - CR"))),
      from_(Zone(this, "From", QStringLiteral("-"))),
      reply_(Zone(this, "Reply", QStringLiteral("-"))),
      envoi_(Zone(this, "Envoi", QString())),
      choisirEnvoi_(new QPushButton(QStringLiteral("Choisir…"), this)),
      essaiEnvoi_(new QPushButton(QStringLiteral("Essai"), this)),
      resultatEssai_(new QLabel(this)),
      button1_(new QPushButton(QStringLiteral("Valider"), this)) {
    setObjectName("TConfigKRT");
    setWindowTitle(QStringLiteral("Configuration Mail[*]"));
    chemEud_->setObjectName("ChemEud");
    button1_->setObjectName("Button1");
    choisirEnvoi_->setObjectName("ChoisirEnvoi");
    essaiEnvoi_->setObjectName("EssaiEnvoi");
    resultatEssai_->setObjectName("ResultatEssai");
    resultatEssai_->setWordWrap(true);
    const QString conseilEnvoi =
        QStringLiteral("Programme compatible sendmail (msmtp...) : vide, les messages vont au client de courrier");
    envoi_->setToolTip(conseilEnvoi);
    envoi_->setPlaceholderText(QStringLiteral("/usr/bin/msmtp"));
    choisirEnvoi_->setToolTip(QStringLiteral("Choisir le programme d'envoi"));
    essaiEnvoi_->setToolTip(QStringLiteral("Envoyer un message d'essai à l'adresse de l'arbitre (ligne 00)"));

    auto* client = new QHBoxLayout;
    client->addWidget(eudorconf_);
    client->addWidget(chemEud_, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(messageEudo_);
    boutons->addWidget(joueurs_);
    boutons->addStretch();
    auto* valeurs = new QFormLayout;
    valeurs->addRow(QStringLiteral("Sujet"), sujetMail_);
    valeurs->addRow(QStringLiteral("De"), from_);
    valeurs->addRow(QStringLiteral("Réponse "), reply_);
    auto* envoi = new QHBoxLayout;
    envoi->addWidget(envoi_, 1);
    envoi->addWidget(choisirEnvoi_);
    envoi->addWidget(essaiEnvoi_);
    valeurs->addRow(QStringLiteral("Envoi direct"), envoi);
    valeurs->addRow(QString(), resultatEssai_);
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(client);
    disposition->addLayout(boutons);
    disposition->addLayout(valeurs);
    disposition->addWidget(button1_, 0, Qt::AlignRight);

    Relier(eudorconf_, &QPushButton::clicked, this, ctx_.Dialogues, &TConfigKRT::EudorconfClick);
    Relier(messageEudo_, &QPushButton::clicked, this, ctx_.Dialogues, &TConfigKRT::MessageEudoClick);
    Relier(joueurs_, &QPushButton::clicked, this, ctx_.Dialogues, [this] { OuvrirCarnetAdresses(ctx_); });
    Relier(button1_, &QPushButton::clicked, this, ctx_.Dialogues, &TConfigKRT::Button1Click);
    Relier(choisirEnvoi_, &QPushButton::clicked, this, ctx_.Dialogues, &TConfigKRT::ChoisirEnvoiClick);
    Relier(essaiEnvoi_, &QPushButton::clicked, this, ctx_.Dialogues, &TConfigKRT::EssaiEnvoiClick);
    // Ce que l'arbitre tape n'est écrit qu'à la fermeture ; Entrée valide.
    for (QLineEdit* zone : {sujetMail_, from_, reply_, envoi_}) {
        // textEdited fires only on user edits, not on setText, so Remplir and ChoisirEnvoiClick do
        // not trigger it.
        connect(zone, &QLineEdit::textEdited, this, [this] { setWindowModified(true); });
        // Enter clicks Valider, which closes the window, and the close is what saves.
        connect(zone, &QLineEdit::returnPressed, button1_, &QPushButton::click);
    }
}

void TConfigKRT::Remplir() {
    // Proteger wraps the read here and the write in closeEvent, where its result tells whether the
    // write succeeded.
    Proteger(ctx_.Dialogues, this, [this] {
        const TReglagesMail r = LitReglagesMail(ctx_.Parametres);
        chemEud_->setText(VersUnicode(r.Eudora));
        sujetMail_->setText(VersUnicode(r.Sujet));
        from_->setText(VersUnicode(r.De));
        reply_->setText(VersUnicode(r.Reponse));
        // envoiLu_ is compared at close against the trimmed field. When they are equal, [ENVOI] is
        // not rewritten.
        envoiLu_ = VersUnicode(r.Envoi);
        envoi_->setText(envoiLu_);
    });
}

void TConfigKRT::ChoisirEnvoiClick() {
    const QString chemin =
        ctx_.ChoisirFichier(QStringLiteral("Programme d'envoi (msmtp, sendmail...)"), QString(), this);
    // An empty path means the file dialog was cancelled, and the field is left as it was.
    if (chemin.isEmpty()) return;
    envoi_->setText(chemin);
    ctx_.Ouvrir.NomFichier.clear();
    // setText does not emit textEdited, so the modified mark has to be set here by hand.
    setWindowModified(true);
}

void TConfigKRT::EssaiEnvoiClick() {
    resultatEssai_->setText(QStringLiteral("Envoi du message d'essai…"));
    // The test uses the fields as currently typed, with the program trimmed, not the saved values,
    // so it can run before the window closes. While it runs, processEvents keeps the window
    // repainting but ignores clicks and keys.
    const QString resultat = VersUnicode(EssaiEnvoi(
        ctx_.Parametres, VersAnsi(envoi_->text().trimmed()), VersAnsi(from_->text()), VersAnsi(reply_->text()),
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }));
    // The result is shown twice: it stays in the label under the field and also appears in a
    // message box.
    resultatEssai_->setText(resultat);
    ctx_.Dialogues.Message(this, resultat);
}

void TConfigKRT::EudorconfClick() {
    const QString chemin = ctx_.ChoisirFichier(QStringLiteral("Selection de chemin d'Eudora"), QString(), this);
    if (chemin.isEmpty()) return;
    chemEud_->setText(chemin);
    ctx_.Ouvrir.NomFichier.clear();
    // Unlike the other values, the Eudora path is written at once rather than at close.
    ChangeEudo(ctx_.Parametres, VersAnsi(chemEud_->text()));
}

void TConfigKRT::MessageEudoClick() {
    const TLignes lignes = LitMessageTexte(ctx_.Parametres);
    // The window has no parent; AjouterFenetre registers it with the context.
    auto* fenetre = new TMessEnv(ctx_);
    // setPlainText emits textChanged, which the TMessEnv constructor ties to
    // setWindowModified(true); that is why the mark is cleared just after.
    fenetre->TexteMess()->setPlainText(TexteDe(lignes));
    // Le texte lu n'est pas une modification : la sortie ne demande rien pour lui.
    fenetre->setWindowModified(false);
    ctx_.AjouterFenetre(fenetre);
}

// Valider writes nothing itself; the values are written by closeEvent.
void TConfigKRT::Button1Click() { FermerFenetre(this); }

void TConfigKRT::closeEvent(QCloseEvent* evenement) {
    // The subject, reply and sender are written first, then [ENVOI]. A failure partway leaves the
    // earlier values written.
    const bool ecrit = Proteger(ctx_.Dialogues, this, [this] {
        EcritReglagesMail(ctx_.Parametres, VersAnsi(sujetMail_->text()), VersAnsi(reply_->text()),
                          VersAnsi(from_->text()));
        // [ENVOI] n'apparaît dans krt.ini que si l'arbitre le donne.
        if (envoi_->text().trimmed() != envoiLu_) {
            ChangeEnvoi(ctx_.Parametres, VersAnsi(envoi_->text().trimmed()));
            envoiLu_ = envoi_->text().trimmed();
        }
    });
    // When the write fails and the user declines, ignore() keeps the window open with everything
    // typed still in place.
    if (ecrit ||
        FermerMalgreEchec(ctx_, this, QStringLiteral("Les réglages n'ont pas pu être écrits dans krt.ini.")))
        evenement->accept();
    else
        evenement->ignore();
}

// With zero margins, the text editor fills the whole window.
TMessEnv::TMessEnv(TContexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), texteMess_(new QPlainTextEdit(this)) {
    setObjectName("TMessEnv");
    setWindowTitle(QStringLiteral("Message[*]"));
    texteMess_->setObjectName("TexteMess");
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(texteMess_);
    // Le texte n'est écrit qu'à la fermeture ; le remplir à l'ouverture ne compte pas.
    connect(texteMess_, &QPlainTextEdit::textChanged, this, [this] { setWindowModified(true); });
}

void TMessEnv::closeEvent(QCloseEvent* evenement) {
    // The whole text is written at every close, whether or not it was edited.
    const bool ecrit =
        Proteger(ctx_.Dialogues, this, [this] { EcritMessageTexte(ctx_.Parametres, LignesDe(texteMess_)); });
    if (ecrit || FermerMalgreEchec(ctx_, this, QStringLiteral("Le message n'a pas pu être enregistré.")))
        evenement->accept();
    else
        evenement->ignore();
}

void OuvrirConfigMail(TContexte& ctx) {
    auto* fenetre = new TConfigKRT(ctx);
    ctx.AjouterFenetre(fenetre);
    // Filling happens before AjusterAuContenu so that the size is computed from the loaded texts.
    fenetre->Remplir();
    // Le chemin du client et les adresses se lisent en entier.
    AjusterAuContenu(fenetre);
}

}  // namespace krt
