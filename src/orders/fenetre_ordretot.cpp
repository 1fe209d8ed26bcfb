#include "orders/fenetre_ordretot.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "config/parametres.h"
#include "orders/recup.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/protection.h"

namespace krt {

TOrdreTot::TOrdreTot(TContexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), texte_(new QPlainTextEdit(this)) {
    setObjectName("TOrdreTot");
    setWindowTitle(QStringLiteral("Ordres SM"));
    texte_->setObjectName("texte");
    texte_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(texte_);
    // Le texte collé n'est découpé qu'à la fermeture.
    connect(texte_, &QPlainTextEdit::textChanged, this, [this] { MarquerModifiee(this, !texte_->toPlainText().isEmpty()); });
    resize(544, 375);
}

bool TOrdreTot::RecupOrdre() {
    return Proteger(ctx_.Dialogues, this, [this] {
        const TLignes lignes = DecouperLignes(VersAnsi(texte_->toPlainText()));
        const TResultatRecup resultat = krt::RecupOrdre(ctx_.Parametres, lignes);
        if (!resultat.Refuses.empty())
            ctx_.Dialogues.Message(this, VersUnicode(MessageBlocsRefuses(resultat.Refuses)));
    });
}

void TOrdreTot::closeEvent(QCloseEvent* evenement) {
    // Un fichier impossible à créer : la fenêtre garde son texte pour un nouvel essai.
    if (RecupOrdre())
        evenement->accept();
    else
        evenement->ignore();
}

void CommandeRecupOrdres(TContexte& ctx) {
    auto* fenetre = new TOrdreTot(ctx);
    ctx.AjouterFenetre(fenetre)->resize(544, 375);
}

}  // namespace krt
