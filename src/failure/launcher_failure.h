/*
** The launcher's own failures, each with the one fixed UTF-8 text the
** player sees in the message box. Code throws a failure by its id; the
** thrown exception is a plain std::runtime_error carrying the text, which
** the entry point shows as it is. The tool explains the texts by the same
** ids. Errors of the standard library (file-system errors) are not among
** them: they keep their own texts.
**
** To add a failure: its id in Failure and its row in kFailureTexts, at the
** same place (the compiler holds the two to one order, and its checks name
** the last id); its explanation in tools/client/text/client_texts.h
** (explained_<id>, at that place again), with the English text in
** client_texts_en.cpp and "{1}" in client_texts_zh.cpp, since the
** launcher's text is Chinese already.
*/
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessarwick {

enum class Failure {
    self_unlocatable,
    self_unreadable,
    payload_missing,
    not_generated,
    version_unsupported,
    bounds_check_failed,
    structure_damaged,
    metadata_length_wrong,
    name_length_wrong,
    entry_wrong,
    extraction_failed,
    text_encoding_wrong,
    temp_folder_unlocatable,
    config_unwritable,
    programs_missing,
    program_start_failed,
    agent_missing,  // the last
};

struct FailureText {
    Failure failure;
    std::string_view text;
};

inline constexpr FailureText kFailureTexts[] = {
    {Failure::self_unlocatable, "无法定位启动器自身"},
    {Failure::self_unreadable, "无法读取启动器自身"},
    {Failure::payload_missing, "启动器 payload 不存在"},
    {Failure::not_generated, "不是 Tessarwick 生成的客户端"},
    {Failure::version_unsupported, "不支持的 payload 版本"},
    {Failure::bounds_check_failed, "payload 边界校验失败"},
    {Failure::structure_damaged, "payload 结构损坏"},
    {Failure::metadata_length_wrong, "payload 元数据长度错误"},
    {Failure::name_length_wrong, "payload 文件名长度错误"},
    {Failure::entry_wrong, "payload 文件项错误"},
    {Failure::extraction_failed, "无法释放 payload 文件"},
    {Failure::text_encoding_wrong, "payload 文本编码错误"},
    {Failure::temp_folder_unlocatable, "无法定位临时目录"},
    {Failure::config_unwritable, "无法写入运行时客户端配置"},
    {Failure::programs_missing, "payload 缺少登录器或盾程序"},
    {Failure::program_start_failed, "无法启动 payload 程序"},
    {Failure::agent_missing, "原生 C++ 客户端 payload 缺少 Agent"},
};

namespace launcher_failure_detail {

constexpr bool rows_follow_the_failures() {
    for (std::size_t i = 0; i < std::size(kFailureTexts); ++i) {
        if (kFailureTexts[i].failure != static_cast<Failure>(i)) return false;
    }
    return std::size(kFailureTexts) == static_cast<std::size_t>(Failure::agent_missing) + 1;
}
static_assert(rows_follow_the_failures(), "one row per Failure, in the order of the enumeration");

}  // namespace launcher_failure_detail

constexpr std::string_view failure_text(Failure failure) {
    return kFailureTexts[static_cast<std::size_t>(failure)].text;
}

// The failure whose text `message` is, byte for byte.
constexpr std::optional<Failure> failure_of_text(std::string_view message) {
    for (const FailureText& row : kFailureTexts) {
        if (row.text == message) return row.failure;
    }
    return std::nullopt;
}

// Throws std::runtime_error with the failure's text.
[[noreturn]] void throw_failure(Failure failure);

}  // namespace tessarwick
