#pragma once
// Named constants shared by the whole app: the API base address, the server
// endpoint paths, the local storage keys and the event names of the bus.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Const {

// "https://" + the API host of the settings + "/v2", without a trailing
// slash. The empty text when the setting is missing or names another scheme.
std::string HOST_NAME();

}  // namespace Const

namespace Uri {

inline constexpr std::string_view PHONE_AUTH_LOGIN = "/pinyin/login/mobile/authorize";
inline constexpr std::string_view TOKEN_LOGIN = "/pinyin/login/token";
inline constexpr std::string_view SECURITY_CODE_LOGIN = "/pinyin/login/mobile";
inline constexpr std::string_view PASSWD_LOGIN = "/pinyin/login/passwd";
inline constexpr std::string_view FORGET_CHANGE_PSWD = "/pinyin/public/forget/password";
inline constexpr std::string_view SEND_SECURITY_CODE = "/pinyin/public/sendSms";
inline constexpr std::string_view SAVE_COURSE_INFO = "/app/pinyin/game/save";
inline constexpr std::string_view MODIFY_INFO = "/app/pinyin/pc/modinfo";
inline constexpr std::string_view START_APP = "/pinyin/public/save/startLog";
// Format: channel, then version.
inline constexpr std::string_view GET_ACTIVITY = "/pinyin/login/activity/%s/%s";
inline constexpr std::string_view USER_ADVISE = "/app/pinyin/pc/advise";

}  // namespace Uri

namespace Storage {

inline constexpr std::string_view BGSOUND_STATE = "bgsound_sate";
inline constexpr std::string_view LOGIN_INFO = "loginInfo";
// Format: the user id.
inline constexpr std::string_view NOT_SAVE_COURSES = "notSaveCourses_%s";
inline constexpr std::string_view STUDY_SPEED = "study_speed";
inline constexpr std::string_view STUDY_TIME = "study_stime";

}  // namespace Storage

namespace CustomEvent {

inline constexpr std::string_view UPDATED_GAME_STEP = "updated_game_step";
inline constexpr std::string_view UPDATED_UESR_INFO = "updated_user_info";
inline constexpr std::string_view OPEN_MOBILElOGIN = "open_mobileLogin";
inline constexpr std::string_view MOBILElOGIN_ERRORINFO = "mobileLogin_ErrorInfo";
inline constexpr std::string_view LOGIN_SUCCESS = "login_success";

}  // namespace CustomEvent

// Replaces each "%s" of the format, in order, by the next value; a "%s"
// without a value left stays as it is.
std::string fillFormat(std::string_view format, std::initializer_list<std::string_view> values);
