#include "camera/camera.h"
#include "runtime/natives.h"

void ShowNotification(const char* text) {
    const GameString message = MakeGameString(10, "LITERAL_STRING", text);
    NotificationStep1(message);
    NotificationStep2();
    NotificationStep3();
}
