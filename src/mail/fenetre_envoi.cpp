#include "mail/fenetre_envoi.h"

#include <QCoreApplication>

#include "config/parametres.h"
#include "mail/envoi.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"

namespace krt {

namespace {

// Le dernier fichier message reste pour le client de courrier ; on l'efface en quittant.
void EffacerEnQuittant() {
    static bool branche = false;
    if (branche || !QCoreApplication::instance()) return;
    branche = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { OublierFichierMessage(); });
}

}  // namespace

void CommandeEnvoyerOrdres(TContexte& ctx) {
    const QString fichier = ctx.ChoisirFichier(QStringLiteral("Ouvrir Fichier d'ordres à envoyer"),
                                               QStringLiteral("Fichier Equipe (*.ord)|*.ord"));
    if (fichier.isEmpty()) return;
    EffacerEnQuittant();
    const TAvertir avertir = [&ctx](const std::string& texte) {
        ctx.Dialogues.Message(ctx.Principale, VersUnicode(texte));
    };
    if (!EnvoyerOrdres(ctx.Parametres, ctx.Plateforme, VersAnsi(fichier), avertir)) return;
    ctx.Ouvrir.NomFichier.clear();
    ctx.Ouvrir.Filtre.clear();
}

}  // namespace krt
