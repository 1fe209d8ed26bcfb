#pragma once
// Le gestionnaire d'erreurs par défaut : chaque commande et chaque gestionnaire de
// fenêtre passe par lui ; une erreur de la logique finit la commande et son message
// s'affiche. Ce qui est déjà fait reste fait.
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>

class QWidget;

namespace krt {

class IDialogues;
class EKrt;

// Le texte de la boîte d'erreur : le message, puis le fichier en cause (et sa ligne).
QString MessageErreur(const EKrt& e);

// Renvoie false si une erreur a été montrée.
bool Proteger(IDialogues& dialogues, QWidget* parent, const std::function<void()>& action);

// La seule façon de relier un contrôle à son gestionnaire : le signal de `controle` lance
// `gestionnaire` à travers Proteger, les messages ayant `fenetre` pour parent. Le gestionnaire
// est une fonction membre de la fenêtre ou un foncteur ; il reçoit les arguments du signal
// s'il les prend, sinon aucun.
template <typename Controle, typename Signal, typename Fenetre, typename Gestionnaire>
QMetaObject::Connection Relier(Controle* controle, Signal signal, Fenetre* fenetre, IDialogues& dialogues,
                               Gestionnaire gestionnaire) {
    return QObject::connect(controle, signal, fenetre, [&dialogues, fenetre, gestionnaire](auto... arguments) {
        Proteger(dialogues, fenetre, [&] {
            if constexpr (std::is_member_function_pointer_v<Gestionnaire>) {
                if constexpr (std::is_invocable_v<Gestionnaire, Fenetre*, decltype(arguments)...>)
                    std::invoke(gestionnaire, fenetre, arguments...);
                else
                    std::invoke(gestionnaire, fenetre);
            } else if constexpr (std::is_invocable_v<Gestionnaire, decltype(arguments)...>) {
                std::invoke(gestionnaire, arguments...);
            } else {
                std::invoke(gestionnaire);
            }
        });
    });
}

}  // namespace krt
