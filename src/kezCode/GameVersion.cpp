// The game library; its classes live in the folders beside this file.
namespace kezCode {
const char* const GAME_NAME = "MIV";
}
