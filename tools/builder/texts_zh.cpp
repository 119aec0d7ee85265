/*
** The Builder's Chinese (Simplified) texts.
*/
#include "builder/texts.h"

#include <iterator>

namespace tessarwick::builder {
namespace {

// Holds the Simplified Chinese wording as a constant table, each row tying a Text id to a wide
// string, and hands the table out with its row count through one function. Nothing is looked up or
// formatted here: the strings are templates, in which {1}, {2} and so on mark values put in later.
// The other marks are Windows notation. An ampersand marks the access key of a menu item or
// control, set in parentheses after the words because a Latin letter has no place inside them. A
// tab divides a menu item from the shortcut shown beside it.
const TextEntry kTexts[] = {
    {Text::app_title, L"Tessarwick 客户端生成器"},
    {Text::untitled, L"未命名"},
    {Text::modified_mark, L"*"},
    {Text::default_value, L"{1}（默认）"},

    {Text::menu_file, L"文件(&F)"},
    {Text::menu_new, L"新建(&N)\tCtrl+N"},
    {Text::menu_open_metadata, L"打开元数据文件(&O)...\tCtrl+O"},
    {Text::menu_open_client, L"打开客户端(&C)...\tCtrl+Shift+O"},
    {Text::menu_save, L"保存元数据(&S)\tCtrl+S"},
    {Text::menu_save_as, L"元数据另存为(&A)...\tCtrl+Shift+S"},
    {Text::menu_exit, L"退出(&X)"},
    {Text::menu_build, L"生成(&B)"},
    {Text::menu_build_client, L"生成客户端(&B)\tCtrl+B"},
    {Text::menu_cancel_build, L"取消生成(&C)\tEsc"},
    {Text::menu_help, L"帮助(&H)"},
    {Text::menu_about, L"关于 Tessarwick 客户端生成器(&A)"},

    {Text::tab_identity, L"标识"},
    {Text::tab_startup, L"启动"},
    {Text::tab_network, L"网络"},
    {Text::tab_programs, L"程序"},
    {Text::tab_other, L"其他键"},

    {Text::label_product_name, L"产品名称(&P):"},
    {Text::label_version, L"版本(&V):"},
    {Text::label_company, L"公司(&C):"},
    {Text::label_description, L"描述(&D):"},
    {Text::label_copyright, L"版权(&Y):"},
    {Text::label_original_name, L"原始文件名(&O):"},
    {Text::label_internal_name, L"内部名称(&I):"},
    {Text::label_output_name, L"输出文件名(&M):"},
    {Text::label_icon, L"图标:"},
    {Text::icon_choose, L"选择(&S)..."},
    {Text::icon_use_stub, L"使用存根的图标(&N)"},
    {Text::icon_of_stub, L"存根自带的图标"},
    {Text::icon_of_client, L"{1} 的图标"},

    {Text::label_mode, L"模式:"},
    {Text::mode_classic, L"经典模式：由启动器启动各程序(&C)"},
    {Text::mode_native, L"原生模式：启动器显示自己的窗口(&N)"},
    {Text::label_start_order, L"启动顺序(&O):"},
    {Text::order_shield_first, L"先盾程序，后登录器"},
    {Text::order_launcher_first, L"先登录器，后盾程序"},
    {Text::label_pause, L"两次启动的间隔（毫秒）(&P):"},
    {Text::label_shield, L"盾程序(&S):"},
    {Text::label_shield_args, L"盾程序参数(&R):"},
    {Text::label_launcher, L"登录器(&G):"},
    {Text::label_launcher_args, L"登录器参数(&M):"},
    {Text::label_agent, L"代理(&A):"},
    {Text::agent_enabled, L"启动代理（经典模式）(&E)"},
    {Text::cleanup, L"结束时删除运行文件夹（cleanup）(&L)"},

    {Text::label_nodes, L"节点(&N):"},
    {Text::label_routes, L"路由(&R):"},
    {Text::column_name, L"名称"},
    {Text::column_service, L"服务 ID"},
    {Text::column_protocol, L"协议"},
    {Text::column_node_port, L"节点端口"},
    {Text::column_server_port, L"服务器端口"},
    {Text::column_enabled, L"启用"},

    {Text::button_add, L"添加(&A)..."},
    {Text::button_edit, L"编辑(&E)..."},
    {Text::button_remove, L"删除(&V)"},
    {Text::button_up, L"上移(&P)"},
    {Text::button_down, L"下移(&D)"},
    {Text::button_browse, L"浏览..."},
    {Text::button_ok, L"确定"},
    {Text::button_cancel, L"取消"},
    {Text::button_close, L"关闭"},

    {Text::label_programs, L"程序(&G):"},
    {Text::column_package_name, L"包内名称"},
    {Text::column_source, L"来源"},
    {Text::column_size, L"大小"},
    {Text::column_role, L"角色"},
    {Text::label_program_name, L"包内名称(&N):"},
    {Text::label_role, L"角色(&O):"},
    {Text::role_shield, L"盾程序"},
    {Text::role_game_launcher, L"登录器"},
    {Text::role_agent, L"代理"},
    {Text::role_other, L"其他"},
    {Text::source_in_client, L"{1}（客户端内）"},
    {Text::drop_hint, L"也可以从资源管理器将程序文件拖放到这里。"},

    {Text::label_other, L"其他键：表单中没有字段的键，按原样保留(&O):"},
    {Text::column_key, L"键"},
    {Text::column_value, L"值"},

    {Text::label_checks, L"检查结果（错误：{1}，警告：{2}）(&K):"},
    {Text::column_severity, L"级别"},
    {Text::column_message, L"说明"},
    {Text::severity_error, L"错误"},
    {Text::severity_warning, L"警告"},

    {Text::label_stub, L"启动器存根(&U):"},
    {Text::label_output, L"客户端写入(&W):"},
    {Text::button_build, L"生成"},
    {Text::status_building, L"正在生成..."},
    {Text::status_checking, L"正在检查生成的客户端..."},
    {Text::status_cancelled, L"已取消，未写入任何文件。"},
    {Text::status_built, L"已生成 {1}"},
    {Text::status_failed, L"客户端未生成。"},

    {Text::route_title, L"路由"},
    {Text::label_route_name, L"名称(&N):"},
    {Text::label_service, L"服务 ID(&S):"},
    {Text::label_protocol, L"协议(&P):"},
    {Text::label_node_port, L"节点端口(&O):"},
    {Text::label_server_port, L"服务器端口(&R):"},
    {Text::route_enabled, L"启用(&E)"},
    {Text::route_empty_name, L"路由需要名称。"},
    {Text::route_bad_name, L"路由名称不能包含“=”或换行。"},
    {Text::route_bad_field, L"路由的字段不能包含逗号或换行。"},
    {Text::route_name_taken, L"已有名为“{1}”的路由。"},

    {Text::other_title, L"元数据键"},
    {Text::label_key, L"键(&K):"},
    {Text::label_value, L"值(&V):"},
    {Text::other_bad_key, L"键不能为空，也不能包含“=”或换行。"},
    {Text::other_bad_value, L"值不能包含换行。"},
    {Text::other_form_key, L"键“{1}”在表单中有自己的字段。"},
    {Text::other_key_taken, L"元数据中已有键“{1}”。"},

    {Text::result_title, L"客户端已生成"},
    {Text::result_built, L"客户端已生成：{1}"},
    {Text::label_run_folder, L"运行文件夹:"},
    {Text::label_start, L"启动顺序:"},
    {Text::start_classic, L"先启动 {1}，{3} 毫秒后启动 {2}；启动器等待 {4} 结束"},
    {Text::start_agent, L"首先启动代理 {1}；"},
    {Text::start_native, L"原生模式：由启动器窗口启动代理 {1}"},
    {Text::result_findings, L"检查结果：错误 {1} 个，警告 {2} 个（见检查列表）。"},
    {Text::button_start_client, L"启动客户端(&S)"},

    {Text::open_failed, L"无法打开文件。\n\n{1}"},
    {Text::save_failed, L"无法保存元数据。\n\n{1}"},
    {Text::build_failed, L"客户端未生成，未写入任何文件。\n\n{1}"},
    {Text::build_refused, L"检查结果中有错误时无法生成客户端。请更正检查列表中标为错误的内容。"},
    {Text::program_failed, L"无法添加该程序。\n\n{1}"},
    {Text::icon_failed, L"无法使用该图标。\n\n{1}"},
    {Text::start_failed, L"无法启动 {1}。\n\n{2}"},
    {Text::icon_unreadable, L"无法读取该客户端的图标；由此表单生成的客户端将显示存根的图标。\n\n{1}"},
    {Text::action_failed, L"操作失败。\n\n{1}"},
    {Text::save_changes, L"是否保存对 {1} 元数据的更改？"},
    {Text::about_text, L"Tessarwick 客户端生成器 {1}\n\n按照 tessarwick-pack 的规则和检查生成 Tessarwick 客户端。"},

    {Text::filter_metadata, L"元数据文件 (*.txt)"},
    {Text::filter_clients, L"客户端 (*.exe)"},
    {Text::filter_icons, L"图标 (*.ico)"},
    {Text::filter_programs, L"程序 (*.exe)"},
    {Text::filter_all, L"所有文件 (*.*)"},
    {Text::title_open_metadata, L"打开元数据文件"},
    {Text::title_open_client, L"打开客户端"},
    {Text::title_save_as, L"元数据另存为"},
    {Text::title_add_programs, L"添加程序"},
    {Text::title_choose_icon, L"选择客户端图标"},
    {Text::title_choose_stub, L"选择启动器存根"},
    {Text::title_build_as, L"客户端保存为"},
};

}  // namespace

Language chinese() {
    // The array has static storage, so it lasts for the whole run and the caller has nothing to
    // free. std::size takes the count from the array's type at compile time, so a row added or
    // removed changes the count without a second edit: three rows would give 3. It does not accept
    // a plain pointer, so kTexts has to stay an array. The unnamed namespace keeps that name
    // private to this source file, which makes this function the way to reach the table from
    // outside.
    return {kTexts, std::size(kTexts)};
}

}  // namespace tessarwick::builder
