/*
 * Holds the pasted mail text and splits it into order files in the day folder. RecupOrdre asks at
 * most one question about replacing existing orders, shows progress, then shows a summary.
 * dejaDecoupe_ holds the last text that was split successfully. The modified flag, the button and
 * the close event all compare against it, so the same text is never processed twice. Closing is
 * refused while recovery fails, so the text is not lost.
 */
#include "orders/fenetre_ordretot.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/parametres.h"
#include "orders/historique.h"
#include "orders/recup.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/protection.h"

namespace krt {

// The child widgets have this window as parent, so Qt deletes them with it.
TOrdreTot::TOrdreTot(TContexte& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      consigne_(new QLabel(this)),
      texte_(new QPlainTextEdit(this)),
      decouper_(new QPushButton(QStringLiteral("&Découper"), this)) {
    setObjectName("TOrdreTot");
    setWindowTitle(QStringLiteral("Ordres SM"));
    consigne_->setObjectName("Consigne");
    consigne_->setText(QStringLiteral("Collez le courrier reçu, puis « Découper » (ou fermez) : chaque bloc "
                                      "@Begin … @End devient un fichier d'ordres dans %1")
                           .arg(VersUnicode(ctx_.DossierJournee)));
    consigne_->setWordWrap(true);
    consigne_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texte_->setObjectName("texte");
    texte_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    decouper_->setObjectName("Decouper");
    decouper_->setToolTip(QStringLiteral("Découper le texte collé en fichiers d'ordres"));
    auto* bas = new QHBoxLayout;
    bas->addWidget(consigne_, 1);
    bas->addWidget(decouper_);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 4);
    disposition->addWidget(texte_, 1);
    disposition->addLayout(bas);
    // Un texte collé et pas encore découpé est un travail que la fermeture du bureau perdrait.
    connect(texte_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = texte_->toPlainText();
        // Split "X" and the window is unmodified. Typing more marks it modified, and undoing back
        // to "X" clears the mark again.
        setWindowModified(!t.isEmpty() && t != dejaDecoupe_);
    });
    connect(decouper_, &QPushButton::clicked, this, &TOrdreTot::DecouperClick);
    resize(544, 375);
}

bool TOrdreTot::RecupOrdre() {
    const QString texte = texte_->toPlainText();
    // Déjà découpé : ni fichier récrit, ni question, ni bilan une seconde fois.
    if (texte.isEmpty() || texte == dejaDecoupe_) return true;
    // Only when Proteger reports success is the text remembered as split.
    const bool fait = Proteger(ctx_.Dialogues, this, [this, &texte] {
        // Sans krt.ini lu, le dossier de la journée n'est pas connu : rien n'est écrit au hasard.
        if (ctx_.DossierJournee.empty())
            throw EKrt(Ansi("Le dossier de la journée n'est pas connu : krt.ini n'a pas été lu."));
        const TLignes lignes = DecouperLignes(VersAnsi(texte));
        std::unique_ptr<IProgression> progression;
        // The progress dialog is created at the first callback, sized by that call's total. Its
        // Avancer result is passed back to krt::RecupOrdre.
        const auto avancer = [&](std::size_t faits, std::size_t total) {
            if (!progression)
                progression = ctx_.Dialogues.Progression(this, QStringLiteral("Récupération des ordres…"),
                                                         static_cast<int>(total));
            return progression->Avancer(static_cast<int>(faits));
        };
        // Une seule question pour toute la série ; "Non" garde le travail de l'arbitre.
        const auto remplacer = [this](const std::vector<TOrdresPresents>& presents) {
            return ctx_.Dialogues.Demander(this, VersUnicode(QuestionRemplacerOrdres(presents)));
        };
        const TResultatRecup resultat =
            krt::RecupOrdre(ctx_.Parametres, lignes, ctx_.DossierJournee, avancer, remplacer);
        // The progress dialog is closed before the summary box appears.
        progression.reset();
        const std::string bilan = MessageRecup(resultat);
        // An empty summary shows no box.
        if (!bilan.empty()) ctx_.Dialogues.Message(this, VersUnicode(bilan));
    });
    // After a failure, dejaDecoupe_ is unchanged, so the next click or close tries the whole text
    // again.
    if (fait) {
        dejaDecoupe_ = texte;
        setWindowModified(false);
    }
    return fait;
}

// The result is ignored; the window stays open either way.
void TOrdreTot::DecouperClick() { RecupOrdre(); }

void TOrdreTot::closeEvent(QCloseEvent* evenement) {
    // Un fichier impossible à créer : la fenêtre garde son texte pour un nouvel essai.
    if (RecupOrdre())
        evenement->accept();
    else
        evenement->ignore();
}

void CommandeRecupOrdres(TContexte& ctx) {
    auto* fenetre = new TOrdreTot(ctx);
    // Whatever AjouterFenetre returns is resized to the widget's own 544×375.
    ctx.AjouterFenetre(fenetre)->resize(544, 375);
}

}  // namespace krt
