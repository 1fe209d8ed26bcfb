#include "ui/protection.h"

#include <QString>
#include <new>
#include <string_view>

#include "texte/erreurs.h"
#include "ui/codec.h"
#include "ui/dialogues.h"

namespace krt {

QString MessageErreur(const EKrt& e) {
    QString texte = VersUnicode(e.what());
    // Le fichier en cause sur la ligne suivante, s'il n'est pas déjà dans le message.
    if (!e.Fichier().empty() && std::string_view(e.what()).find(e.Fichier()) == std::string_view::npos) {
        texte += '\n' + VersUnicode(e.Fichier());
        if (e.Ligne() > 0) texte += QStringLiteral(", ligne %1").arg(e.Ligne());
    }
    return texte;
}

bool Proteger(IDialogues& dialogues, QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EKrt& e) {
        dialogues.Message(parent, MessageErreur(e));
    } catch (const std::bad_alloc&) {
        dialogues.Message(parent, QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& e) {
        dialogues.Message(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace krt
