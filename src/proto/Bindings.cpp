// The bindings of every struct of Messages.h, and a straight reader and writer per struct.
// Written by tools/gen_proto.py; do not edit.
// clang-format off

#include "engine/codec/Straight.h"
#include "proto/Catalogue.h"

namespace proto {

namespace {

using engine::detail::BoundIn;
using engine::detail::BoundOut;
using engine::detail::BoundType;
namespace straight = engine::detail::straight;

bool readStraight(const BoundType& t, itemids& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const itemids& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, sub_attrs& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const sub_attrs& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, component_attr& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const component_attr& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, server_item& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const server_item& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, formation_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const formation_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, levelmode_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const levelmode_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, levelmode& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const levelmode& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, element_values& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const element_values& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, element_lists& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const element_lists& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, soul_component& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const soul_component& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, soul_info& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const soul_info& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, player_basic& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const player_basic& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, core_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const core_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, gift_limit_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const gift_limit_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, helpgirl_info& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const helpgirl_info& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, notice_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const notice_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, class_condition& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const class_condition& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, stage_progress& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const stage_progress& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, core_slot& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const core_slot& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, core_locked& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const core_locked& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, core_material& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const core_material& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, assist_growth& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const assist_growth& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, drop_item& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const drop_item& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, assist_job& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const assist_job& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, drop_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const drop_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, strengthened_component& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const strengthened_component& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, smelt_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const smelt_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, smelt_award& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const smelt_award& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, adventure_mode& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const adventure_mode& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, twist_status& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const twist_status& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, drop_record& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const drop_record& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, shop_good& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const shop_good& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, market_good& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const market_good& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, recharge_status& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const recharge_status& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, lab_room& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const lab_room& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, lab_material& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const lab_material& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, compound_info& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const compound_info& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, arena_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const arena_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, arena_basic_model& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const arena_basic_model& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, arena_record& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const arena_record& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, rank_row& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const rank_row& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, mail_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const mail_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, task_entry& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const task_entry& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, handshake::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const handshake::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, handshake::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const handshake::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_basic::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_basic::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_basic::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_basic::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_core::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_core::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_soul::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_soul::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_favor_gift_limit::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_favor_gift_limit::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_items::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_items::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_helpgirl::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_helpgirl::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_levelmode::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_levelmode::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_guide_step::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_guide_step::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_server_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_server_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_system_alert::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_system_alert::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, change_soul_wear::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const change_soul_wear::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, change_soul_wear::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const change_soul_wear::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, change_soul_config::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const change_soul_config::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, change_soul_config::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const change_soul_config::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_battlearray::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_battlearray::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_battlearray::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_battlearray::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_guide_step::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_guide_step::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_level::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_level::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_level::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_level::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_boss_level::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_boss_level::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_boss_level::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_boss_level::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, unlock_next_chapter::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const unlock_next_chapter::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, select_curmode::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const select_curmode::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_quick_pass_used_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_quick_pass_used_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, quick_pass_level::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const quick_pass_level::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_offline::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_offline::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, player_update_class::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const player_update_class::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_class_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_class_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, register_zembra_player::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const register_zembra_player::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, register_zembra_player::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const register_zembra_player::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, login_zembra_player::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const login_zembra_player::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, login_zembra_player::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const login_zembra_player::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, verify_smscode::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const verify_smscode::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, verify_smscode::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const verify_smscode::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, create_new_player::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const create_new_player::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, create_new_player::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const create_new_player::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, player_login::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const player_login::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, player_login::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const player_login::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, guest_login::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const guest_login::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, guest_login::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const guest_login::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_account_bind::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_account_bind::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_account_bind::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_account_bind::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_phone_number::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_phone_number::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_phone_number::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_phone_number::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_notice_id::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_notice_id::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, unlock_core::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const unlock_core::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, unlock_core::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const unlock_core::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, strengthen_core::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const strengthen_core::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, strengthen_core::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const strengthen_core::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, upgrade_core::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const upgrade_core::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, upgrade_core::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const upgrade_core::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, compound_helpgirl::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const compound_helpgirl::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, compound_helpgirl::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const compound_helpgirl::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, update_helpgirl::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const update_helpgirl::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, update_helpgirl::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const update_helpgirl::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, feed_assist::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const feed_assist::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, feed_assist::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const feed_assist::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_assist_adventure_list::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_assist_adventure_list::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, refresh_assist_adventure_list::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const refresh_assist_adventure_list::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_assist_adventure_refresh_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_assist_adventure_refresh_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_assist_adventure::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_assist_adventure::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_assist_adventure::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_assist_adventure::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_assist_adventure_awards::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_assist_adventure_awards::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_assist_adventure_awards::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_assist_adventure_awards::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, quick_get_assist_adventure_awards::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const quick_get_assist_adventure_awards::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, quick_get_assist_adventure_awards::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const quick_get_assist_adventure_awards::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_sculpture::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_sculpture::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_sculpture::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_sculpture::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, strengthen_component::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const strengthen_component::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, strengthen_component::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const strengthen_component::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, smelt_component::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const smelt_component::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, smelt_component::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const smelt_component::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_component::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_component::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_component::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_component::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, detach_component::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const detach_component::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, detach_component::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const detach_component::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_uncomplete_form::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_uncomplete_form::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_adventure_status::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_adventure_status::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_adventure_status::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_adventure_status::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_adventure_drop::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_adventure_drop::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_adventure_drop::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_adventure_drop::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_adventure::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_adventure::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, pass_adventure::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const pass_adventure::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_train_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_train_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_favor_degree::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_favor_degree::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_favor_degree::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_favor_degree::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, give_favor_gift::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const give_favor_gift::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, give_favor_gift::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const give_favor_gift::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_favor_event::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_favor_event::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, read_favor_event::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const read_favor_event::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, read_favor_event::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const read_favor_event::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_bag_content_status::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_bag_content_status::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_bag_content_status::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_bag_content_status::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_bag_content::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_bag_content::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_bag_content::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_bag_content::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gift_bag::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gift_bag::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gift_bag::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gift_bag::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gift_bag_for_10::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gift_bag_for_10::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gift_bag_for_10::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gift_bag_for_10::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gold_bag::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gold_bag::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gold_bag::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gold_bag::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gold_bag_for_10::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gold_bag_for_10::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_gold_bag_for_10::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_gold_bag_for_10::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_strengthen_stone_bag::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_strengthen_stone_bag::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_strengthen_stone_bag::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_strengthen_stone_bag::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_strengthen_stone_bag_for_10::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_strengthen_stone_bag_for_10::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_strengthen_stone_bag_for_10::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_strengthen_stone_bag_for_10::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, lock_item::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const lock_item::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, lock_item::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const lock_item::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_free_twist_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_free_twist_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_twist_status::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_twist_status::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_twistegg_items::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_twistegg_items::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_twistegg_items::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_twistegg_items::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_twistegg_items_for_ten::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_twistegg_items_for_ten::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, add_twistegg_items_for_ten::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const add_twistegg_items_for_ten::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, buy_twist_ticket::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const buy_twist_ticket::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, buy_twist_ticket::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const buy_twist_ticket::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_shop_data::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_shop_data::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_shop_data::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_shop_data::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, shop_buy::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const shop_buy::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, shop_buy::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const shop_buy::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_market_data::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_market_data::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_market_data::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_market_data::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, market_buy::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const market_buy::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, market_buy::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const market_buy::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_market_refresh_time::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_market_refresh_time::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_market_refresh_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_market_refresh_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, refresh_market::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const refresh_market::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, refresh_market::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const refresh_market::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_daily_midas_times::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_daily_midas_times::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, hand_of_midas::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const hand_of_midas::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_recharge_info::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_recharge_info::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_recharge_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_recharge_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_recharge::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_recharge::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_recharge::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_recharge::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_account_info::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_account_info::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_account_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_account_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_lab_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_lab_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_lab_levelup::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_lab_levelup::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_lab_levelup::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_lab_levelup::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_lab_levelup_complete::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_lab_levelup_complete::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, check_lab_levelup_complete::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const check_lab_levelup_complete::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, quick_complete_lab_levelup::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const quick_complete_lab_levelup::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, quick_complete_lab_levelup::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const quick_complete_lab_levelup::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, harvest_gold_lab::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const harvest_gold_lab::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_gold_lab_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_gold_lab_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_compound_lab_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_compound_lab_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_crystal_compound::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_crystal_compound::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_crystal_compound::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_crystal_compound::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, harvest_crystal_compound::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const harvest_crystal_compound::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, quick_harvest_crystal_compound::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const quick_harvest_crystal_compound::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_arena_battle_array::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_arena_battle_array::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_arena_data::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_arena_data::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_enemy_arena_data::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_enemy_arena_data::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_arena_daily_times::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_arena_daily_times::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_arena_battle_array::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_arena_battle_array::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_arena_battle_array::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_arena_battle_array::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_fight_with_player::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_fight_with_player::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, start_fight_with_player::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const start_fight_with_player::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, fight_with_player_result::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const fight_with_player_result::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, fight_with_player_result::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const fight_with_player_result::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, arena_clear_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const arena_clear_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, arena_buy_times::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const arena_buy_times::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_rank_data::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_rank_data::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_rank_data::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_rank_data::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_player_rank::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_player_rank::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_notice_info::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_notice_info::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_notice_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_notice_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_mail_data::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_mail_data::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, read_mail::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const read_mail::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, read_mail::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const read_mail::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_tasks::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_tasks::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_tasks::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_tasks::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_task_reward::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_task_reward::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_task_reward::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_task_reward::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_sign_time::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_sign_time::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_sign_awards::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_sign_awards::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_sign_awards::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_sign_awards::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_activity_info::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_activity_info::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_activity_info::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_activity_info::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_activity_drop::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_activity_drop::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_activity_drop::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_activity_drop::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, get_gameshare_times::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const get_gameshare_times::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_certificate_code::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_certificate_code::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, use_certificate_code::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const use_certificate_code::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_nickname::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_nickname::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, set_nickname::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const set_nickname::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, chat::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const chat::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, chat::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const chat::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, push::heartbeat::Answer& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const push::heartbeat::Answer& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, push::chatting::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const push::chatting::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, push::alert_main::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const push::alert_main::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, push::offline_alert::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const push::offline_alert::Request& o, BoundOut& out, int depth);
bool readStraight(const BoundType& t, push::logout_order::Request& o, BoundIn& in, int depth);
bool writeStraight(const BoundType& t, const push::logout_order::Request& o, BoundOut& out, int depth);

[[gnu::noinline]] bool readEntries(const BoundType& t, itemids& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, itemids& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const itemids& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, sub_attrs& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // defence
                if (!straight::take(seen, 0)) break;
                if (!c.read(straight::engage(o.defence))) return false;
                continue;
            case 0x08:  // dodge
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.dodge))) return false;
                continue;
            case 0x10:  // strike
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.strike))) return false;
                continue;
            case 0x18:  // critical
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.critical))) return false;
                continue;
            case 0x20:  // spellpower
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.spellpower))) return false;
                continue;
            case 0x28:  // ex_attack_point
                if (!straight::take(seen, 5)) break;
                if (!c.read(straight::engage(o.ex_attack_point))) return false;
                continue;
            case 0x30:  // ex_defence_point
                if (!straight::take(seen, 6)) break;
                if (!c.read(straight::engage(o.ex_defence_point))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7f) {
        if (!(seen & 0x1)) o.defence.reset();
        if (!(seen & 0x2)) o.dodge.reset();
        if (!(seen & 0x4)) o.strike.reset();
        if (!(seen & 0x8)) o.critical.reset();
        if (!(seen & 0x10)) o.spellpower.reset();
        if (!(seen & 0x20)) o.ex_attack_point.reset();
        if (!(seen & 0x40)) o.ex_defence_point.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, sub_attrs& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(0, left)) goto entries;
    if (left && c.key<0x00>()) {
        --left;
        if (!c.read(straight::engage(o.defence))) return false;
    } else {
        o.defence.reset();
    }
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.dodge))) return false;
    } else {
        o.dodge.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.strike))) return false;
    } else {
        o.strike.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.critical))) return false;
    } else {
        o.critical.reset();
    }
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.spellpower))) return false;
    } else {
        o.spellpower.reset();
    }
    if (left && c.key<0x28>()) {
        --left;
        if (!c.read(straight::engage(o.ex_attack_point))) return false;
    } else {
        o.ex_attack_point.reset();
    }
    if (left && c.key<0x30>()) {
        --left;
        if (!c.read(straight::engage(o.ex_defence_point))) return false;
    } else {
        o.ex_defence_point.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const sub_attrs& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(95);
    p = out.cursor();
    p = straight::count(p, 0 + uint64_t{o.defence.has_value()} + uint64_t{o.dodge.has_value()} + uint64_t{o.strike.has_value()} + uint64_t{o.critical.has_value()} + uint64_t{o.spellpower.has_value()} + uint64_t{o.ex_attack_point.has_value()} + uint64_t{o.ex_defence_point.has_value()});
    if (o.defence) p = straight::integer<0x00>(p, *o.defence);
    if (o.dodge) p = straight::integer<0x08>(p, *o.dodge);
    if (o.strike) p = straight::integer<0x10>(p, *o.strike);
    if (o.critical) p = straight::integer<0x18>(p, *o.critical);
    if (o.spellpower) p = straight::integer<0x20>(p, *o.spellpower);
    if (o.ex_attack_point) p = straight::integer<0x28>(p, *o.ex_attack_point);
    if (o.ex_defence_point) p = straight::integer<0x30>(p, *o.ex_defence_point);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, component_attr& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // effect
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.effect)) return false;
                continue;
            case 0x08:  // extra
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.extra)) return false;
                continue;
            case 0x15:  // sub_attr
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, o.sub_attr, in, depth + 1); }); })) return false;
                continue;
            case 0x19:  // lock, false
            case 0x1a:  // lock, true
                if (!straight::take(seen, 3)) break;
                o.lock = key == 0x1a;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.effect = 0;
        if (!(seen & 0x2)) o.extra = 0;
        if (!(seen & 0x4)) engine::detail::resetBound(*t.slots[2].nested, &o.sub_attr);
        if (!(seen & 0x8)) o.lock = false;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, component_attr& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.effect)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.extra)) return false;
    if (!c.key<0x15>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, o.sub_attr, in, depth + 1); }); })) return false;
    if (!c.flag<0x19>(o.lock)) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const component_attr& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(32);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.effect);
    p = straight::integer<0x08>(p, o.extra);
    p = straight::key<0x15>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, o.sub_attr, out, depth + 1); })) return false;
    out.room(9);
    p = out.cursor();
    p = straight::boolean<0x19>(p, o.lock);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, server_item& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemid)) return false;
                continue;
            case 0x08:  // itemtype
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
            case 0x10:  // itemcount
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.itemcount)) return false;
                continue;
            case 0x1e:  // component_attrs
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.component_attrs, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.itemid = 0;
        if (!(seen & 0x2)) o.itemtype = 0;
        if (!(seen & 0x4)) o.itemcount = 0;
        if (!(seen & 0x8)) o.component_attrs.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, server_item& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.itemcount)) return false;
    if (!c.key<0x1e>()) goto entries;
    c.sync();
    return straight::records(o.component_attrs, in, readStraight, *t.slots[3].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const server_item& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(43);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.itemid);
    p = straight::integer<0x08>(p, o.itemtype);
    p = straight::integer<0x10>(p, o.itemcount);
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.component_attrs, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, formation_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // pos
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x08:  // fight_girl
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.fight_girl)) return false;
                continue;
            case 0x10:  // first_assist
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.first_assist))) return false;
                continue;
            case 0x18:  // second_assist
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.second_assist))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.pos = 0;
        if (!(seen & 0x2)) o.fight_girl = 0;
        if (!(seen & 0x4)) o.first_assist.reset();
        if (!(seen & 0x8)) o.second_assist.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, formation_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.fight_girl)) return false;
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.first_assist))) return false;
    } else {
        o.first_assist.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.second_assist))) return false;
    } else {
        o.second_assist.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const formation_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(62);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.first_assist.has_value()} + uint64_t{o.second_assist.has_value()});
    p = straight::integer<0x00>(p, o.pos);
    p = straight::integer<0x08>(p, o.fight_girl);
    if (o.first_assist) p = straight::integer<0x10>(p, *o.first_assist);
    if (o.second_assist) p = straight::integer<0x18>(p, *o.second_assist);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, levelmode_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // level
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x08:  // curlevel
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.curlevel)) return false;
                continue;
            case 0x10:  // status
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x18:  // unlock_level
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.unlock_level)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.level = 0;
        if (!(seen & 0x2)) o.curlevel = 0;
        if (!(seen & 0x4)) o.status = 0;
        if (!(seen & 0x8)) o.unlock_level = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, levelmode_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.curlevel)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.status)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.unlock_level)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const levelmode_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(53);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.level);
    p = straight::integer<0x08>(p, o.curlevel);
    p = straight::integer<0x10>(p, o.status);
    p = straight::integer<0x18>(p, o.unlock_level);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, levelmode& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x05:  // easy
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[0].nested, straight::engage(o.easy), in, depth + 1); }); })) return false;
                continue;
            case 0x0d:  // normal
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.normal), in, depth + 1); }); })) return false;
                continue;
            case 0x15:  // hard
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.hard), in, depth + 1); }); })) return false;
                continue;
            case 0x1d:  // nightmare
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[3].nested, straight::engage(o.nightmare), in, depth + 1); }); })) return false;
                continue;
            case 0x25:  // hell
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[4].nested, straight::engage(o.hell), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.easy.reset();
        if (!(seen & 0x2)) o.normal.reset();
        if (!(seen & 0x4)) o.hard.reset();
        if (!(seen & 0x8)) o.nightmare.reset();
        if (!(seen & 0x10)) o.hell.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, levelmode& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(0, left)) goto entries;
    if (left && c.key<0x05>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[0].nested, straight::engage(o.easy), in, depth + 1); }); })) return false;
    } else {
        o.easy.reset();
    }
    if (left && c.key<0x0d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.normal), in, depth + 1); }); })) return false;
    } else {
        o.normal.reset();
    }
    if (left && c.key<0x15>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.hard), in, depth + 1); }); })) return false;
    } else {
        o.hard.reset();
    }
    if (left && c.key<0x1d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[3].nested, straight::engage(o.nightmare), in, depth + 1); }); })) return false;
    } else {
        o.nightmare.reset();
    }
    if (left && c.key<0x25>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[4].nested, straight::engage(o.hell), in, depth + 1); }); })) return false;
    } else {
        o.hell.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const levelmode& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(18);
    p = out.cursor();
    p = straight::count(p, 0 + uint64_t{o.easy.has_value()} + uint64_t{o.normal.has_value()} + uint64_t{o.hard.has_value()} + uint64_t{o.nightmare.has_value()} + uint64_t{o.hell.has_value()});
    out.seek(p);
    if (o.easy) {
        straight::key<0x05>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[0].nested, *o.easy, out, depth + 1); })) return false;
    }
    if (o.normal) {
        straight::key<0x0d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, *o.normal, out, depth + 1); })) return false;
    }
    if (o.hard) {
        straight::key<0x15>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, *o.hard, out, depth + 1); })) return false;
    }
    if (o.nightmare) {
        straight::key<0x1d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[3].nested, *o.nightmare, out, depth + 1); })) return false;
    }
    if (o.hell) {
        straight::key<0x25>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[4].nested, *o.hell, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, element_values& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // wind
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.wind)) return false;
                continue;
            case 0x08:  // fire
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.fire)) return false;
                continue;
            case 0x10:  // water
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.water)) return false;
                continue;
            case 0x18:  // light
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.light)) return false;
                continue;
            case 0x20:  // dark
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.dark)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.wind = 0;
        if (!(seen & 0x2)) o.fire = 0;
        if (!(seen & 0x4)) o.water = 0;
        if (!(seen & 0x8)) o.light = 0;
        if (!(seen & 0x10)) o.dark = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, element_values& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(5)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.wind)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.fire)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.water)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.light)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.dark)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const element_values& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(64);
    p = out.cursor();
    p = straight::count(p, 5);
    p = straight::integer<0x00>(p, o.wind);
    p = straight::integer<0x08>(p, o.fire);
    p = straight::integer<0x10>(p, o.water);
    p = straight::integer<0x18>(p, o.light);
    p = straight::integer<0x20>(p, o.dark);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, element_lists& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // wind
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::list(o.wind, t.slots[0], in, depth); })) return false;
                continue;
            case 0x0e:  // fire
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::list(o.fire, t.slots[1], in, depth); })) return false;
                continue;
            case 0x16:  // water
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::list(o.water, t.slots[2], in, depth); })) return false;
                continue;
            case 0x1e:  // light
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::list(o.light, t.slots[3], in, depth); })) return false;
                continue;
            case 0x26:  // dark
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::list(o.dark, t.slots[4], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.wind.clear();
        if (!(seen & 0x2)) o.fire.clear();
        if (!(seen & 0x4)) o.water.clear();
        if (!(seen & 0x8)) o.light.clear();
        if (!(seen & 0x10)) o.dark.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, element_lists& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(5)) goto entries;
    if (!c.key<0x06>()) goto entries;
    if (!c.through([&] { return straight::list(o.wind, t.slots[0], in, depth); })) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::list(o.fire, t.slots[1], in, depth); })) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::list(o.water, t.slots[2], in, depth); })) return false;
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::list(o.light, t.slots[3], in, depth); })) return false;
    if (!c.key<0x26>()) goto entries;
    if (!c.through([&] { return straight::list(o.dark, t.slots[4], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const element_lists& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 5);
    out.seek(p);
    if (!straight::field(out, o.wind, t.slots[0], depth)) return false;
    if (!straight::field(out, o.fire, t.slots[1], depth)) return false;
    if (!straight::field(out, o.water, t.slots[2], depth)) return false;
    if (!straight::field(out, o.light, t.slots[3], depth)) return false;
    if (!straight::field(out, o.dark, t.slots[4], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, soul_component& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // pos
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x08:  // id
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.id)) return false;
                continue;
            case 0x15:  // component_attr
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, o.component_attr, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.pos = 0;
        if (!(seen & 0x2)) o.id = 0;
        if (!(seen & 0x4)) engine::detail::resetBound(*t.slots[2].nested, &o.component_attr);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, soul_component& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.id)) return false;
    if (!c.key<0x15>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, o.component_attr, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const soul_component& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(32);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.pos);
    p = straight::integer<0x08>(p, o.id);
    p = straight::key<0x15>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, o.component_attr, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, soul_info& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soulid
                if (!straight::take(seen, 0)) break;
                if (!c.read(straight::engage(o.soulid))) return false;
                continue;
            case 0x09:  // contract, false
            case 0x0a:  // contract, true
                if (!straight::take(seen, 1)) break;
                o.contract = key == 0x0a;
                continue;
            case 0x15:  // soul_clothes
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, o.soul_clothes, in, depth + 1); }); })) return false;
                continue;
            case 0x1d:  // soul_dress
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[3].nested, o.soul_dress, in, depth + 1); }); })) return false;
                continue;
            case 0x25:  // soul_config
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[4].nested, o.soul_config, in, depth + 1); }); })) return false;
                continue;
            case 0x2c:  // soul_wear
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::read(o.soul_wear, in); })) return false;
                continue;
            case 0x30:  // favorlevel
                if (!straight::take(seen, 6)) break;
                if (!c.read(o.favorlevel)) return false;
                continue;
            case 0x38:  // favordegree
                if (!straight::take(seen, 7)) break;
                if (!c.read(o.favordegree)) return false;
                continue;
            case 0x46:  // component
                if (!straight::take(seen, 8)) break;
                if (!c.through([&] { return straight::records(o.component, in, readStraight, *t.slots[8].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1ff) {
        if (!(seen & 0x1)) o.soulid.reset();
        if (!(seen & 0x2)) o.contract = false;
        if (!(seen & 0x4)) engine::detail::resetBound(*t.slots[2].nested, &o.soul_clothes);
        if (!(seen & 0x8)) engine::detail::resetBound(*t.slots[3].nested, &o.soul_dress);
        if (!(seen & 0x10)) engine::detail::resetBound(*t.slots[4].nested, &o.soul_config);
        if (!(seen & 0x20)) o.soul_wear.clear();
        if (!(seen & 0x40)) o.favorlevel = 0;
        if (!(seen & 0x80)) o.favordegree = 0;
        if (!(seen & 0x100)) o.component.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, soul_info& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(8, left)) goto entries;
    if (left && c.key<0x00>()) {
        --left;
        if (!c.read(straight::engage(o.soulid))) return false;
    } else {
        o.soulid.reset();
    }
    if (!c.flag<0x09>(o.contract)) goto entries;
    if (!c.key<0x15>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, o.soul_clothes, in, depth + 1); }); })) return false;
    if (!c.key<0x1d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[3].nested, o.soul_dress, in, depth + 1); }); })) return false;
    if (!c.key<0x25>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[4].nested, o.soul_config, in, depth + 1); }); })) return false;
    if (!c.key<0x2c>()) goto entries;
    if (!c.through([&] { return straight::read(o.soul_wear, in); })) return false;
    if (!c.key<0x30>()) goto entries;
    if (!c.read(o.favorlevel)) return false;
    if (!c.key<0x38>()) goto entries;
    if (!c.read(o.favordegree)) return false;
    if (left) goto entries;
    if (!c.key<0x46>()) goto entries;
    c.sync();
    return straight::records(o.component, in, readStraight, *t.slots[8].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const soul_info& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 8 + uint64_t{o.soulid.has_value()});
    if (o.soulid) p = straight::integer<0x00>(p, *o.soulid);
    p = straight::boolean<0x09>(p, o.contract);
    p = straight::key<0x15>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, o.soul_clothes, out, depth + 1); })) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x1d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[3].nested, o.soul_dress, out, depth + 1); })) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x25>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[4].nested, o.soul_config, out, depth + 1); })) return false;
    if (!straight::field(out, o.soul_wear, t.slots[5], depth)) return false;
    out.room(31);
    p = out.cursor();
    p = straight::integer<0x30>(p, o.favorlevel);
    p = straight::integer<0x38>(p, o.favordegree);
    p = straight::key<0x46>(p);
    out.seek(p);
    if (!straight::records(out, o.component, writeStraight, *t.slots[8].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, player_basic& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // playerid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.playerid)) return false;
                continue;
            case 0x0c:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.gold, in); })) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.diamond)) return false;
                continue;
            case 0x18:  // honor
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.honor)) return false;
                continue;
            case 0x24:  // exp
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::read(o.exp, in); })) return false;
                continue;
            case 0x28:  // grade
                if (!straight::take(seen, 5)) break;
                if (!c.read(o.grade)) return false;
                continue;
            case 0x30:  // class
                if (!straight::take(seen, 6)) break;
                if (!c.read(o.class_)) return false;
                continue;
            case 0x38:  // level
                if (!straight::take(seen, 7)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x40:  // cur_stayin_level
                if (!straight::take(seen, 8)) break;
                if (!c.read(straight::engage(o.cur_stayin_level))) return false;
                continue;
            case 0x48:  // cur_stayin_mode
                if (!straight::take(seen, 9)) break;
                if (!c.read(straight::engage(o.cur_stayin_mode))) return false;
                continue;
            case 0x56:  // cursoul
                if (!straight::take(seen, 10)) break;
                if (!c.through([&] { return straight::records(o.cursoul, in, readStraight, *t.slots[10].nested, depth + 1); })) return false;
                continue;
            case 0x5c:  // nickname
                if (!straight::take(seen, 11)) break;
                if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
                continue;
            case 0x60:  // head_sculpture
                if (!straight::take(seen, 12)) break;
                if (!c.read(o.head_sculpture)) return false;
                continue;
            case 0x68:  // component_count
                if (!straight::take(seen, 13)) break;
                if (!c.read(o.component_count)) return false;
                continue;
            case 0x70:  // component_limit
                if (!straight::take(seen, 14)) break;
                if (!c.read(straight::engage(o.component_limit))) return false;
                continue;
            case 0x78:  // component_smeltnum
                if (!straight::take(seen, 15)) break;
                if (!c.read(o.component_smeltnum)) return false;
                continue;
            case 0x80:  // last_login_time
                if (!straight::take(seen, 16)) break;
                if (!c.read(o.last_login_time)) return false;
                continue;
            case 0x88:  // create_time
                if (!straight::take(seen, 17)) break;
                if (!c.read(o.create_time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3ffff) {
        if (!(seen & 0x1)) o.playerid = 0;
        if (!(seen & 0x2)) o.gold.clear();
        if (!(seen & 0x4)) o.diamond = 0;
        if (!(seen & 0x8)) o.honor = 0;
        if (!(seen & 0x10)) o.exp.clear();
        if (!(seen & 0x20)) o.grade = 0;
        if (!(seen & 0x40)) o.class_ = 0;
        if (!(seen & 0x80)) o.level = 0;
        if (!(seen & 0x100)) o.cur_stayin_level.reset();
        if (!(seen & 0x200)) o.cur_stayin_mode.reset();
        if (!(seen & 0x400)) o.cursoul.clear();
        if (!(seen & 0x800)) o.nickname.clear();
        if (!(seen & 0x1000)) o.head_sculpture = 0;
        if (!(seen & 0x2000)) o.component_count = 0;
        if (!(seen & 0x4000)) o.component_limit.reset();
        if (!(seen & 0x8000)) o.component_smeltnum = 0;
        if (!(seen & 0x10000)) o.last_login_time = 0;
        if (!(seen & 0x20000)) o.create_time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, player_basic& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(15, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.playerid)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.gold, in); })) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.diamond)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.honor)) return false;
    if (!c.key<0x24>()) goto entries;
    if (!c.through([&] { return straight::read(o.exp, in); })) return false;
    if (!c.key<0x28>()) goto entries;
    if (!c.read(o.grade)) return false;
    if (!c.key<0x30>()) goto entries;
    if (!c.read(o.class_)) return false;
    if (!c.key<0x38>()) goto entries;
    if (!c.read(o.level)) return false;
    if (left && c.key<0x40>()) {
        --left;
        if (!c.read(straight::engage(o.cur_stayin_level))) return false;
    } else {
        o.cur_stayin_level.reset();
    }
    if (left && c.key<0x48>()) {
        --left;
        if (!c.read(straight::engage(o.cur_stayin_mode))) return false;
    } else {
        o.cur_stayin_mode.reset();
    }
    if (!c.key<0x56>()) goto entries;
    if (!c.through([&] { return straight::records(o.cursoul, in, readStraight, *t.slots[10].nested, depth + 1); })) return false;
    if (!c.key<0x5c>()) goto entries;
    if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
    if (!c.key<0x60>()) goto entries;
    if (!c.read(o.head_sculpture)) return false;
    if (!c.key<0x68>()) goto entries;
    if (!c.read(o.component_count)) return false;
    if (left && c.key<0x70>()) {
        --left;
        if (!c.read(straight::engage(o.component_limit))) return false;
    } else {
        o.component_limit.reset();
    }
    if (!c.key<0x78>()) goto entries;
    if (!c.read(o.component_smeltnum)) return false;
    if (!c.key<0x80>()) goto entries;
    if (!c.read(o.last_login_time)) return false;
    if (!c.key<0x88>()) goto entries;
    if (!c.read(o.create_time)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const player_basic& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 15 + uint64_t{o.cur_stayin_level.has_value()} + uint64_t{o.cur_stayin_mode.has_value()} + uint64_t{o.component_limit.has_value()});
    p = straight::integer<0x00>(p, o.playerid);
    out.seek(p);
    if (!straight::field(out, o.gold, t.slots[1], depth)) return false;
    out.room(30);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.diamond);
    p = straight::integer<0x18>(p, o.honor);
    out.seek(p);
    if (!straight::field(out, o.exp, t.slots[4], depth)) return false;
    out.room(64);
    p = out.cursor();
    p = straight::integer<0x28>(p, o.grade);
    p = straight::integer<0x30>(p, o.class_);
    p = straight::integer<0x38>(p, o.level);
    if (o.cur_stayin_level) p = straight::integer<0x40>(p, *o.cur_stayin_level);
    if (o.cur_stayin_mode) p = straight::integer<0x48>(p, *o.cur_stayin_mode);
    p = straight::key<0x56>(p);
    out.seek(p);
    if (!straight::records(out, o.cursoul, writeStraight, *t.slots[10].nested, depth + 1)) return false;
    if (!straight::field(out, o.nickname, t.slots[11], depth)) return false;
    out.room(76);
    p = out.cursor();
    p = straight::integer<0x60>(p, o.head_sculpture);
    p = straight::integer<0x68>(p, o.component_count);
    if (o.component_limit) p = straight::integer<0x70>(p, *o.component_limit);
    p = straight::integer<0x78>(p, o.component_smeltnum);
    p = straight::integer<0x80>(p, o.last_login_time);
    p = straight::integer<0x88>(p, o.create_time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, core_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // coreorder
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.coreorder)) return false;
                continue;
            case 0x08:  // coreid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.coreid)) return false;
                continue;
            case 0x11:  // unlocked, false
            case 0x12:  // unlocked, true
                if (!straight::take(seen, 2)) break;
                o.unlocked = key == 0x12;
                continue;
            case 0x18:  // extra
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.extra)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.coreorder = 0;
        if (!(seen & 0x2)) o.coreid = 0;
        if (!(seen & 0x4)) o.unlocked = false;
        if (!(seen & 0x8)) o.extra = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, core_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.coreorder)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.coreid)) return false;
    if (!c.flag<0x11>(o.unlocked)) goto entries;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.extra)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const core_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(43);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.coreorder);
    p = straight::integer<0x08>(p, o.coreid);
    p = straight::boolean<0x11>(p, o.unlocked);
    p = straight::integer<0x18>(p, o.extra);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, gift_limit_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soulid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soulid)) return false;
                continue;
            case 0x08:  // limit
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.limit)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.soulid = 0;
        if (!(seen & 0x2)) o.limit = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, gift_limit_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soulid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.limit)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const gift_limit_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.soulid);
    p = straight::integer<0x08>(p, o.limit);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, helpgirl_info& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // helpgirltype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.helpgirltype)) return false;
                continue;
            case 0x08:  // id
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.id)) return false;
                continue;
            case 0x14:  // attr
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.attr, in); })) return false;
                continue;
            case 0x18:  // status
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x20:  // exp
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.exp)) return false;
                continue;
            case 0x28:  // grade
                if (!straight::take(seen, 5)) break;
                if (!c.read(o.grade)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.helpgirltype = 0;
        if (!(seen & 0x2)) o.id = 0;
        if (!(seen & 0x4)) o.attr.clear();
        if (!(seen & 0x8)) o.status = 0;
        if (!(seen & 0x10)) o.exp = 0;
        if (!(seen & 0x20)) o.grade = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, helpgirl_info& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(6)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.helpgirltype)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.id)) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.attr, in); })) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.status)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.exp)) return false;
    if (!c.key<0x28>()) goto entries;
    if (!c.read(o.grade)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const helpgirl_info& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 6);
    p = straight::integer<0x00>(p, o.helpgirltype);
    p = straight::integer<0x08>(p, o.id);
    out.seek(p);
    if (!straight::field(out, o.attr, t.slots[2], depth)) return false;
    out.room(41);
    p = out.cursor();
    p = straight::integer<0x18>(p, o.status);
    p = straight::integer<0x20>(p, o.exp);
    p = straight::integer<0x28>(p, o.grade);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, notice_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // id
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.id)) return false;
                continue;
            case 0x08:  // noticetype
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.noticetype)) return false;
                continue;
            case 0x14:  // title
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.title, in); })) return false;
                continue;
            case 0x1c:  // time
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::read(o.time, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.id = 0;
        if (!(seen & 0x2)) o.noticetype = 0;
        if (!(seen & 0x4)) o.title.clear();
        if (!(seen & 0x8)) o.time.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, notice_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.id)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.noticetype)) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.title, in); })) return false;
    if (!c.key<0x1c>()) goto entries;
    if (!c.through([&] { return straight::read(o.time, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const notice_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.id);
    p = straight::integer<0x08>(p, o.noticetype);
    out.seek(p);
    if (!straight::field(out, o.title, t.slots[2], depth)) return false;
    if (!straight::field(out, o.time, t.slots[3], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, class_condition& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // taskid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.taskid)) return false;
                continue;
            case 0x08:  // finished
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.finished)) return false;
                continue;
            case 0x10:  // need
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.need)) return false;
                continue;
            case 0x18:  // percent
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.percent)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.taskid = 0;
        if (!(seen & 0x2)) o.finished = 0;
        if (!(seen & 0x4)) o.need = 0;
        if (!(seen & 0x8)) o.percent = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, class_condition& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.taskid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.finished)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.need)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.percent)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const class_condition& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(53);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.taskid);
    p = straight::integer<0x08>(p, o.finished);
    p = straight::integer<0x10>(p, o.need);
    p = straight::integer<0x18>(p, o.percent);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, stage_progress& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // level
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.level))) return false;
                continue;
            case 0x15:  // mode
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.mode), in, depth + 1); }); })) return false;
                continue;
            case 0x18:  // curlevel
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.curlevel))) return false;
                continue;
            case 0x20:  // curmode
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.curmode))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.level.reset();
        if (!(seen & 0x4)) o.mode.reset();
        if (!(seen & 0x8)) o.curlevel.reset();
        if (!(seen & 0x10)) o.curmode.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, stage_progress& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.level))) return false;
    } else {
        o.level.reset();
    }
    if (left && c.key<0x15>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.mode), in, depth + 1); }); })) return false;
    } else {
        o.mode.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.curlevel))) return false;
    } else {
        o.curlevel.reset();
    }
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.curmode))) return false;
    } else {
        o.curmode.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const stage_progress& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(40);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.level.has_value()} + uint64_t{o.mode.has_value()} + uint64_t{o.curlevel.has_value()} + uint64_t{o.curmode.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.level) p = straight::integer<0x08>(p, *o.level);
    out.seek(p);
    if (o.mode) {
        straight::key<0x15>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, *o.mode, out, depth + 1); })) return false;
    }
    out.room(30);
    p = out.cursor();
    if (o.curlevel) p = straight::integer<0x18>(p, *o.curlevel);
    if (o.curmode) p = straight::integer<0x20>(p, *o.curmode);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, core_slot& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // coreorder
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.coreorder)) return false;
                continue;
            case 0x08:  // coreid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.coreid)) return false;
                continue;
            case 0x10:  // extra
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.extra)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.coreorder = 0;
        if (!(seen & 0x2)) o.coreid = 0;
        if (!(seen & 0x4)) o.extra = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, core_slot& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.coreorder)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.coreid)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.extra)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const core_slot& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.coreorder);
    p = straight::integer<0x08>(p, o.coreid);
    p = straight::integer<0x10>(p, o.extra);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, core_locked& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // coreorder
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.coreorder)) return false;
                continue;
            case 0x08:  // coreid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.coreid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.coreorder = 0;
        if (!(seen & 0x2)) o.coreid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, core_locked& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.coreorder)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.coreid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const core_locked& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.coreorder);
    p = straight::integer<0x08>(p, o.coreid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, core_material& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // dropid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.dropid)) return false;
                continue;
            case 0x08:  // dropNum
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.dropNum)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.dropid = 0;
        if (!(seen & 0x2)) o.dropNum = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, core_material& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.dropid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.dropNum)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const core_material& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.dropid);
    p = straight::integer<0x08>(p, o.dropNum);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, assist_growth& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // helpgirltype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.helpgirltype)) return false;
                continue;
            case 0x08:  // status
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.status))) return false;
                continue;
            case 0x10:  // exp
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.exp)) return false;
                continue;
            case 0x18:  // grade
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.grade)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.helpgirltype = 0;
        if (!(seen & 0x2)) o.status.reset();
        if (!(seen & 0x4)) o.exp = 0;
        if (!(seen & 0x8)) o.grade = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, assist_growth& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.helpgirltype)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.status))) return false;
    } else {
        o.status.reset();
    }
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.exp)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.grade)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const assist_growth& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(62);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.status.has_value()});
    p = straight::integer<0x00>(p, o.helpgirltype);
    if (o.status) p = straight::integer<0x08>(p, *o.status);
    p = straight::integer<0x10>(p, o.exp);
    p = straight::integer<0x18>(p, o.grade);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, drop_item& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // dropid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.dropid)) return false;
                continue;
            case 0x08:  // dropNum
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.dropNum)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.dropid = 0;
        if (!(seen & 0x2)) o.dropNum = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, drop_item& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.dropid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.dropNum)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const drop_item& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.dropid);
    p = straight::integer<0x08>(p, o.dropNum);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, assist_job& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // order
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.order)) return false;
                continue;
            case 0x08:  // id
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.id)) return false;
                continue;
            case 0x10:  // status
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x18:  // time
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.time)) return false;
                continue;
            case 0x26:  // worktbl
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::list(o.worktbl, t.slots[4], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.order = 0;
        if (!(seen & 0x2)) o.id = 0;
        if (!(seen & 0x4)) o.status = 0;
        if (!(seen & 0x8)) o.time = 0;
        if (!(seen & 0x10)) o.worktbl.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, assist_job& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(5)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.order)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.id)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.status)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.time)) return false;
    if (!c.key<0x26>()) goto entries;
    if (!c.through([&] { return straight::list(o.worktbl, t.slots[4], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const assist_job& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(53);
    p = out.cursor();
    p = straight::count(p, 5);
    p = straight::integer<0x00>(p, o.order);
    p = straight::integer<0x08>(p, o.id);
    p = straight::integer<0x10>(p, o.status);
    p = straight::integer<0x18>(p, o.time);
    out.seek(p);
    if (!straight::field(out, o.worktbl, t.slots[4], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, drop_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // dropid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.dropid)) return false;
                continue;
            case 0x08:  // dropNum
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.dropNum)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.dropid = 0;
        if (!(seen & 0x2)) o.dropNum = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, drop_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.dropid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.dropNum)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const drop_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.dropid);
    p = straight::integer<0x08>(p, o.dropNum);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, strengthened_component& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // extra
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.extra)) return false;
                continue;
            case 0x0d:  // sub_attr
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.sub_attr, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.extra = 0;
        if (!(seen & 0x2)) engine::detail::resetBound(*t.slots[1].nested, &o.sub_attr);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, strengthened_component& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.extra)) return false;
    if (!c.key<0x0d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.sub_attr, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const strengthened_component& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.extra);
    p = straight::key<0x0d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, o.sub_attr, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, smelt_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // pos
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x08:  // itemid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.itemid)) return false;
                continue;
            case 0x10:  // order
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.order)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.pos = 0;
        if (!(seen & 0x2)) o.itemid = 0;
        if (!(seen & 0x4)) o.order = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, smelt_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.itemid)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.order)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const smelt_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.pos);
    p = straight::integer<0x08>(p, o.itemid);
    p = straight::integer<0x10>(p, o.order);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, smelt_award& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // smeltnum
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.smeltnum)) return false;
                continue;
            case 0x08:  // itemid
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.itemid))) return false;
                continue;
            case 0x10:  // order
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.order))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.smeltnum = 0;
        if (!(seen & 0x2)) o.itemid.reset();
        if (!(seen & 0x4)) o.order.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, smelt_award& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.smeltnum)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.itemid))) return false;
    } else {
        o.itemid.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.order))) return false;
    } else {
        o.order.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const smelt_award& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(51);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.itemid.has_value()} + uint64_t{o.order.has_value()});
    p = straight::integer<0x00>(p, o.smeltnum);
    if (o.itemid) p = straight::integer<0x08>(p, *o.itemid);
    if (o.order) p = straight::integer<0x10>(p, *o.order);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, adventure_mode& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // level
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x08:  // roblevel
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.roblevel)) return false;
                continue;
            case 0x10:  // status
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x18:  // id
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.id))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.level = 0;
        if (!(seen & 0x2)) o.roblevel = 0;
        if (!(seen & 0x4)) o.status = 0;
        if (!(seen & 0x8)) o.id.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, adventure_mode& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.roblevel)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.status)) return false;
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.id))) return false;
    } else {
        o.id.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const adventure_mode& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(62);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.id.has_value()});
    p = straight::integer<0x00>(p, o.level);
    p = straight::integer<0x08>(p, o.roblevel);
    p = straight::integer<0x10>(p, o.status);
    if (o.id) p = straight::integer<0x18>(p, *o.id);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, twist_status& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x01:  // status, false
            case 0x02:  // status, true
                if (!straight::take(seen, 0)) break;
                o.status = key == 0x02;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.status = false;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, twist_status& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.flag<0x01>(o.status)) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const twist_status& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::boolean<0x01>(p, o.status);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, drop_record& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // dropid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.dropid)) return false;
                continue;
            case 0x08:  // dropNum
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.dropNum)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.dropid = 0;
        if (!(seen & 0x2)) o.dropNum = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, drop_record& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.dropid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.dropNum)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const drop_record& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.dropid);
    p = straight::integer<0x08>(p, o.dropNum);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, shop_good& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // shopid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.shopid)) return false;
                continue;
            case 0x08:  // pos
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x10:  // itemtype
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
            case 0x18:  // item_number
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.item_number)) return false;
                continue;
            case 0x20:  // buy_limit
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.buy_limit))) return false;
                continue;
            case 0x28:  // have_bought
                if (!straight::take(seen, 5)) break;
                if (!c.read(o.have_bought)) return false;
                continue;
            case 0x30:  // tag
                if (!straight::take(seen, 6)) break;
                if (!c.read(straight::engage(o.tag))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7f) {
        if (!(seen & 0x1)) o.shopid = 0;
        if (!(seen & 0x2)) o.pos = 0;
        if (!(seen & 0x4)) o.itemtype = 0;
        if (!(seen & 0x8)) o.item_number = 0;
        if (!(seen & 0x10)) o.buy_limit.reset();
        if (!(seen & 0x20)) o.have_bought = 0;
        if (!(seen & 0x40)) o.tag.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, shop_good& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(5, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.shopid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.item_number)) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.buy_limit))) return false;
    } else {
        o.buy_limit.reset();
    }
    if (!c.key<0x28>()) goto entries;
    if (!c.read(o.have_bought)) return false;
    if (left && c.key<0x30>()) {
        --left;
        if (!c.read(straight::engage(o.tag))) return false;
    } else {
        o.tag.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const shop_good& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(95);
    p = out.cursor();
    p = straight::count(p, 5 + uint64_t{o.buy_limit.has_value()} + uint64_t{o.tag.has_value()});
    p = straight::integer<0x00>(p, o.shopid);
    p = straight::integer<0x08>(p, o.pos);
    p = straight::integer<0x10>(p, o.itemtype);
    p = straight::integer<0x18>(p, o.item_number);
    if (o.buy_limit) p = straight::integer<0x20>(p, *o.buy_limit);
    p = straight::integer<0x28>(p, o.have_bought);
    if (o.tag) p = straight::integer<0x30>(p, *o.tag);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, market_good& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // shopid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.shopid)) return false;
                continue;
            case 0x08:  // pos
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x10:  // itemtype
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
            case 0x18:  // item_number
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.item_number)) return false;
                continue;
            case 0x20:  // discount
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.discount)) return false;
                continue;
            case 0x29:  // soldbydiamond, false
            case 0x2a:  // soldbydiamond, true
                if (!straight::take(seen, 5)) break;
                straight::engage(o.soldbydiamond) = key == 0x2a;
                continue;
            case 0x30:  // have_bought
                if (!straight::take(seen, 6)) break;
                if (!c.read(o.have_bought)) return false;
                continue;
            case 0x38:  // tag
                if (!straight::take(seen, 7)) break;
                if (!c.read(straight::engage(o.tag))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xff) {
        if (!(seen & 0x1)) o.shopid = 0;
        if (!(seen & 0x2)) o.pos = 0;
        if (!(seen & 0x4)) o.itemtype = 0;
        if (!(seen & 0x8)) o.item_number = 0;
        if (!(seen & 0x10)) o.discount = 0;
        if (!(seen & 0x20)) o.soldbydiamond.reset();
        if (!(seen & 0x40)) o.have_bought = 0;
        if (!(seen & 0x80)) o.tag.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, market_good& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(6, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.shopid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.item_number)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.discount)) return false;
    if (bool v; left && c.flag<0x29>(v)) {
        --left;
        o.soldbydiamond = v;
    } else {
        o.soldbydiamond.reset();
    }
    if (!c.key<0x30>()) goto entries;
    if (!c.read(o.have_bought)) return false;
    if (left && c.key<0x38>()) {
        --left;
        if (!c.read(straight::engage(o.tag))) return false;
    } else {
        o.tag.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const market_good& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(96);
    p = out.cursor();
    p = straight::count(p, 6 + uint64_t{o.soldbydiamond.has_value()} + uint64_t{o.tag.has_value()});
    p = straight::integer<0x00>(p, o.shopid);
    p = straight::integer<0x08>(p, o.pos);
    p = straight::integer<0x10>(p, o.itemtype);
    p = straight::integer<0x18>(p, o.item_number);
    p = straight::integer<0x20>(p, o.discount);
    if (o.soldbydiamond) p = straight::boolean<0x29>(p, *o.soldbydiamond);
    p = straight::integer<0x30>(p, o.have_bought);
    if (o.tag) p = straight::integer<0x38>(p, *o.tag);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, recharge_status& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // id
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.id)) return false;
                continue;
            case 0x08:  // time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.time)) return false;
                continue;
            case 0x10:  // remain
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.remain)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.id = 0;
        if (!(seen & 0x2)) o.time = 0;
        if (!(seen & 0x4)) o.remain = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, recharge_status& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.id)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.time)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.remain)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const recharge_status& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.id);
    p = straight::integer<0x08>(p, o.time);
    p = straight::integer<0x10>(p, o.remain);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, lab_room& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // status
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x08:  // level
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.level)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.status = 0;
        if (!(seen & 0x2)) o.level = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, lab_room& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.status)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.level)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const lab_room& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.status);
    p = straight::integer<0x08>(p, o.level);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, lab_material& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // dropid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.dropid)) return false;
                continue;
            case 0x08:  // dropNum
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.dropNum)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.dropid = 0;
        if (!(seen & 0x2)) o.dropNum = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, lab_material& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.dropid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.dropNum)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const lab_material& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.dropid);
    p = straight::integer<0x08>(p, o.dropNum);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, compound_info& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // status
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x08:  // remain_time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.remain_time)) return false;
                continue;
            case 0x10:  // consume_crystal
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.consume_crystal)) return false;
                continue;
            case 0x18:  // consume_scroll
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.consume_scroll)) return false;
                continue;
            case 0x20:  // compound_crystal
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.compound_crystal)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.status = 0;
        if (!(seen & 0x2)) o.remain_time = 0;
        if (!(seen & 0x4)) o.consume_crystal = 0;
        if (!(seen & 0x8)) o.consume_scroll = 0;
        if (!(seen & 0x10)) o.compound_crystal = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, compound_info& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(5)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.status)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.remain_time)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.consume_crystal)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.consume_scroll)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.compound_crystal)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const compound_info& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(64);
    p = out.cursor();
    p = straight::count(p, 5);
    p = straight::integer<0x00>(p, o.status);
    p = straight::integer<0x08>(p, o.remain_time);
    p = straight::integer<0x10>(p, o.consume_crystal);
    p = straight::integer<0x18>(p, o.consume_scroll);
    p = straight::integer<0x20>(p, o.compound_crystal);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, arena_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // pos
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x08:  // fight_girl
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.fight_girl)) return false;
                continue;
            case 0x10:  // first_assist
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.first_assist))) return false;
                continue;
            case 0x18:  // second_assist
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.second_assist))) return false;
                continue;
            case 0x24:  // soul_wear
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::read(o.soul_wear, in); })) return false;
                continue;
            case 0x28:  // soul_dress
                if (!straight::take(seen, 5)) break;
                if (!c.read(straight::engage(o.soul_dress))) return false;
                continue;
            case 0x35:  // soul_clothes
                if (!straight::take(seen, 6)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[6].nested, o.soul_clothes, in, depth + 1); }); })) return false;
                continue;
            case 0x3e:  // component
                if (!straight::take(seen, 7)) break;
                if (!c.through([&] { return straight::records(o.component, in, readStraight, *t.slots[7].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xff) {
        if (!(seen & 0x1)) o.pos = 0;
        if (!(seen & 0x2)) o.fight_girl = 0;
        if (!(seen & 0x4)) o.first_assist.reset();
        if (!(seen & 0x8)) o.second_assist.reset();
        if (!(seen & 0x10)) o.soul_wear.clear();
        if (!(seen & 0x20)) o.soul_dress.reset();
        if (!(seen & 0x40)) engine::detail::resetBound(*t.slots[6].nested, &o.soul_clothes);
        if (!(seen & 0x80)) o.component.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, arena_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(5, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.fight_girl)) return false;
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.first_assist))) return false;
    } else {
        o.first_assist.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.second_assist))) return false;
    } else {
        o.second_assist.reset();
    }
    if (!c.key<0x24>()) goto entries;
    if (!c.through([&] { return straight::read(o.soul_wear, in); })) return false;
    if (left && c.key<0x28>()) {
        --left;
        if (!c.read(straight::engage(o.soul_dress))) return false;
    } else {
        o.soul_dress.reset();
    }
    if (!c.key<0x35>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[6].nested, o.soul_clothes, in, depth + 1); }); })) return false;
    if (left) goto entries;
    if (!c.key<0x3e>()) goto entries;
    c.sync();
    return straight::records(o.component, in, readStraight, *t.slots[7].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const arena_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(62);
    p = out.cursor();
    p = straight::count(p, 5 + uint64_t{o.first_assist.has_value()} + uint64_t{o.second_assist.has_value()} + uint64_t{o.soul_dress.has_value()});
    p = straight::integer<0x00>(p, o.pos);
    p = straight::integer<0x08>(p, o.fight_girl);
    if (o.first_assist) p = straight::integer<0x10>(p, *o.first_assist);
    if (o.second_assist) p = straight::integer<0x18>(p, *o.second_assist);
    out.seek(p);
    if (!straight::field(out, o.soul_wear, t.slots[4], depth)) return false;
    out.room(20);
    p = out.cursor();
    if (o.soul_dress) p = straight::integer<0x28>(p, *o.soul_dress);
    p = straight::key<0x35>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[6].nested, o.soul_clothes, out, depth + 1); })) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x3e>(p);
    out.seek(p);
    if (!straight::records(out, o.component, writeStraight, *t.slots[7].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, arena_basic_model& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // science_point
                if (!straight::take(seen, 0)) break;
                if (!c.read(straight::engage(o.science_point))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.science_point.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, arena_basic_model& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(0, left)) goto entries;
    if (left && c.key<0x00>()) {
        --left;
        if (!c.read(straight::engage(o.science_point))) return false;
    } else {
        o.science_point.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const arena_basic_model& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 0 + uint64_t{o.science_point.has_value()});
    if (o.science_point) p = straight::integer<0x00>(p, *o.science_point);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, arena_record& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // playerid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.playerid)) return false;
                continue;
            case 0x08:  // rank
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.rank)) return false;
                continue;
            case 0x10:  // fight_power
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.fight_power)) return false;
                continue;
            case 0x1c:  // nickname
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
                continue;
            case 0x20:  // level
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x28:  // head_sculpture
                if (!straight::take(seen, 5)) break;
                if (!c.read(o.head_sculpture)) return false;
                continue;
            case 0x30:  // bg
                if (!straight::take(seen, 6)) break;
                if (!c.read(o.bg)) return false;
                continue;
            case 0x3d:  // basic_model
                if (!straight::take(seen, 7)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[7].nested, o.basic_model, in, depth + 1); }); })) return false;
                continue;
            case 0x46:  // battle_array
                if (!straight::take(seen, 8)) break;
                if (!c.through([&] { return straight::records(o.battle_array, in, readStraight, *t.slots[8].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1ff) {
        if (!(seen & 0x1)) o.playerid = 0;
        if (!(seen & 0x2)) o.rank = 0;
        if (!(seen & 0x4)) o.fight_power = 0;
        if (!(seen & 0x8)) o.nickname.clear();
        if (!(seen & 0x10)) o.level = 0;
        if (!(seen & 0x20)) o.head_sculpture = 0;
        if (!(seen & 0x40)) o.bg = 0;
        if (!(seen & 0x80)) engine::detail::resetBound(*t.slots[7].nested, &o.basic_model);
        if (!(seen & 0x100)) o.battle_array.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, arena_record& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(9)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.playerid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.rank)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.fight_power)) return false;
    if (!c.key<0x1c>()) goto entries;
    if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.key<0x28>()) goto entries;
    if (!c.read(o.head_sculpture)) return false;
    if (!c.key<0x30>()) goto entries;
    if (!c.read(o.bg)) return false;
    if (!c.key<0x3d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[7].nested, o.basic_model, in, depth + 1); }); })) return false;
    if (!c.key<0x46>()) goto entries;
    c.sync();
    return straight::records(o.battle_array, in, readStraight, *t.slots[8].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const arena_record& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 9);
    p = straight::integer<0x00>(p, o.playerid);
    p = straight::integer<0x08>(p, o.rank);
    p = straight::integer<0x10>(p, o.fight_power);
    out.seek(p);
    if (!straight::field(out, o.nickname, t.slots[3], depth)) return false;
    out.room(42);
    p = out.cursor();
    p = straight::integer<0x20>(p, o.level);
    p = straight::integer<0x28>(p, o.head_sculpture);
    p = straight::integer<0x30>(p, o.bg);
    p = straight::key<0x3d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[7].nested, o.basic_model, out, depth + 1); })) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x46>(p);
    out.seek(p);
    if (!straight::records(out, o.battle_array, writeStraight, *t.slots[8].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, rank_row& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // head_sculpture
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.head_sculpture)) return false;
                continue;
            case 0x0c:  // name
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.name, in); })) return false;
                continue;
            case 0x10:  // level
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x18:  // rank
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.rank)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.head_sculpture = 0;
        if (!(seen & 0x2)) o.name.clear();
        if (!(seen & 0x4)) o.level = 0;
        if (!(seen & 0x8)) o.rank = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, rank_row& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.head_sculpture)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.name, in); })) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.rank)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const rank_row& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.head_sculpture);
    out.seek(p);
    if (!straight::field(out, o.name, t.slots[1], depth)) return false;
    out.room(30);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.level);
    p = straight::integer<0x18>(p, o.rank);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, mail_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // mailid
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.mailid, in); })) return false;
                continue;
            case 0x0c:  // mailtitle
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(straight::engage(o.mailtitle), in); })) return false;
                continue;
            case 0x14:  // remain
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.remain, in); })) return false;
                continue;
            case 0x1c:  // info
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::read(straight::engage(o.info), in); })) return false;
                continue;
            case 0x24:  // target
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::read(o.target, in); })) return false;
                continue;
            case 0x2c:  // gold
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::read(o.gold, in); })) return false;
                continue;
            case 0x30:  // diamond
                if (!straight::take(seen, 6)) break;
                if (!c.read(o.diamond)) return false;
                continue;
            case 0x38:  // honor
                if (!straight::take(seen, 7)) break;
                if (!c.read(o.honor)) return false;
                continue;
            case 0x46:  // items
                if (!straight::take(seen, 8)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[8].nested, depth + 1); })) return false;
                continue;
            case 0x4c:  // send_time
                if (!straight::take(seen, 9)) break;
                if (!c.through([&] { return straight::read(o.send_time, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3ff) {
        if (!(seen & 0x1)) o.mailid.clear();
        if (!(seen & 0x2)) o.mailtitle.reset();
        if (!(seen & 0x4)) o.remain.clear();
        if (!(seen & 0x8)) o.info.reset();
        if (!(seen & 0x10)) o.target.clear();
        if (!(seen & 0x20)) o.gold.clear();
        if (!(seen & 0x40)) o.diamond = 0;
        if (!(seen & 0x80)) o.honor = 0;
        if (!(seen & 0x100)) o.items.clear();
        if (!(seen & 0x200)) o.send_time.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, mail_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(8, left)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.mailid, in); })) return false;
    if (left && c.key<0x0c>()) {
        --left;
        if (!c.through([&] { return straight::read(straight::engage(o.mailtitle), in); })) return false;
    } else {
        o.mailtitle.reset();
    }
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.remain, in); })) return false;
    if (left && c.key<0x1c>()) {
        --left;
        if (!c.through([&] { return straight::read(straight::engage(o.info), in); })) return false;
    } else {
        o.info.reset();
    }
    if (!c.key<0x24>()) goto entries;
    if (!c.through([&] { return straight::read(o.target, in); })) return false;
    if (!c.key<0x2c>()) goto entries;
    if (!c.through([&] { return straight::read(o.gold, in); })) return false;
    if (!c.key<0x30>()) goto entries;
    if (!c.read(o.diamond)) return false;
    if (!c.key<0x38>()) goto entries;
    if (!c.read(o.honor)) return false;
    if (!c.key<0x46>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[8].nested, depth + 1); })) return false;
    if (!c.key<0x4c>()) goto entries;
    if (!c.through([&] { return straight::read(o.send_time, in); })) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const mail_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(18);
    p = out.cursor();
    p = straight::count(p, 8 + uint64_t{o.mailtitle.has_value()} + uint64_t{o.info.has_value()});
    out.seek(p);
    if (!straight::field(out, o.mailid, t.slots[0], depth)) return false;
    if (o.mailtitle && !straight::field(out, *o.mailtitle, t.slots[1], depth)) return false;
    if (!straight::field(out, o.remain, t.slots[2], depth)) return false;
    if (o.info && !straight::field(out, *o.info, t.slots[3], depth)) return false;
    if (!straight::field(out, o.target, t.slots[4], depth)) return false;
    if (!straight::field(out, o.gold, t.slots[5], depth)) return false;
    out.room(31);
    p = out.cursor();
    p = straight::integer<0x30>(p, o.diamond);
    p = straight::integer<0x38>(p, o.honor);
    p = straight::key<0x46>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[8].nested, depth + 1)) return false;
    if (!straight::field(out, o.send_time, t.slots[9], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, task_entry& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // taskid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.taskid)) return false;
                continue;
            case 0x08:  // percent
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.percent)) return false;
                continue;
            case 0x10:  // finished
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.finished)) return false;
                continue;
            case 0x18:  // need
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.need)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.taskid = 0;
        if (!(seen & 0x2)) o.percent = 0;
        if (!(seen & 0x4)) o.finished = 0;
        if (!(seen & 0x8)) o.need = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, task_entry& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.taskid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.percent)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.finished)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.need)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const task_entry& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(53);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.taskid);
    p = straight::integer<0x08>(p, o.percent);
    p = straight::integer<0x10>(p, o.finished);
    p = straight::integer<0x18>(p, o.need);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, handshake::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // msg
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.msg, in); })) return false;
                continue;
            case 0x0c:  // type
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.type, in); })) return false;
                continue;
            case 0x14:  // token
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.msg.clear();
        if (!(seen & 0x2)) o.type.clear();
        if (!(seen & 0x4)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, handshake::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.msg, in); })) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.type, in); })) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const handshake::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 3);
    out.seek(p);
    if (!straight::field(out, o.msg, t.slots[0], depth)) return false;
    if (!straight::field(out, o.type, t.slots[1], depth)) return false;
    if (!straight::field(out, o.token, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, handshake::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // msg
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.msg, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.msg.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, handshake::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.msg, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const handshake::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.msg, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_basic::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // playerid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.playerid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.playerid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_basic::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.playerid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_basic::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.playerid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_basic::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // data
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.data, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) engine::detail::resetBound(*t.slots[1].nested, &o.data);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_basic::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.data, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_basic::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, o.data, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_core::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // cores
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.cores, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.cores.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_core::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.cores, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_core::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.cores, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_soul::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // souls
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.souls, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.souls.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_soul::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.souls, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_soul::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.souls, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_favor_gift_limit::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // gift_limit
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.gift_limit, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gift_limit.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_favor_gift_limit::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.gift_limit, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_favor_gift_limit::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.gift_limit, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_items::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // items
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.items.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_items::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_items::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_helpgirl::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // helpgirl
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.helpgirl, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.helpgirl.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_helpgirl::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.helpgirl, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_helpgirl::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.helpgirl, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_levelmode::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // mode
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.mode, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) engine::detail::resetBound(*t.slots[1].nested, &o.mode);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_levelmode::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.mode, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_levelmode::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, o.mode, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_guide_step::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // step
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.step, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.step.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_guide_step::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.step, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_guide_step::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.step, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_server_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // time
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.time, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.time.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_server_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.time, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_server_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.time, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_system_alert::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // alert_system
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::list(o.alert_system, t.slots[1], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.alert_system.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_system_alert::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::list(o.alert_system, t.slots[1], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_system_alert::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.alert_system, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, change_soul_wear::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soulid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soulid)) return false;
                continue;
            case 0x0c:  // clothes
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.clothes, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.soulid = 0;
        if (!(seen & 0x2)) o.clothes.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, change_soul_wear::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soulid)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.clothes, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const change_soul_wear::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.soulid);
    out.seek(p);
    if (!straight::field(out, o.clothes, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, change_soul_wear::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, change_soul_wear::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const change_soul_wear::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, change_soul_config::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soulid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soulid)) return false;
                continue;
            case 0x0c:  // clothes
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.clothes, in); })) return false;
                continue;
            case 0x10:  // dress
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.dress)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.soulid = 0;
        if (!(seen & 0x2)) o.clothes.clear();
        if (!(seen & 0x4)) o.dress = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, change_soul_config::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soulid)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.clothes, in); })) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.dress)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const change_soul_config::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.soulid);
    out.seek(p);
    if (!straight::field(out, o.clothes, t.slots[1], depth)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.dress);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, change_soul_config::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // favor
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.favor)) return false;
                continue;
            case 0x10:  // favorlevel
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.favorlevel)) return false;
                continue;
            case 0x18:  // favordegree
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.favordegree)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.favor = 0;
        if (!(seen & 0x4)) o.favorlevel = 0;
        if (!(seen & 0x8)) o.favordegree = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, change_soul_config::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.favor)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.favorlevel)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.favordegree)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const change_soul_config::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(53);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.favor);
    p = straight::integer<0x10>(p, o.favorlevel);
    p = straight::integer<0x18>(p, o.favordegree);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_battlearray::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // battlearray
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::records(o.battlearray, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.battlearray.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_battlearray::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x06>()) goto entries;
    c.sync();
    return straight::records(o.battlearray, in, readStraight, *t.slots[0].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_battlearray::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::key<0x06>(p);
    out.seek(p);
    if (!straight::records(out, o.battlearray, writeStraight, *t.slots[0].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_battlearray::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // cursoul
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.cursoul, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x10:  // errpos
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.errpos)) return false;
                continue;
            case 0x18:  // errmsg
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.errmsg)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.cursoul.clear();
        if (!(seen & 0x4)) o.errpos = 0;
        if (!(seen & 0x8)) o.errmsg = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_battlearray::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.cursoul, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.errpos)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.errmsg)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_battlearray::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.cursoul, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    out.room(30);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.errpos);
    p = straight::integer<0x18>(p, o.errmsg);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_guide_step::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // step
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.step, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.step.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_guide_step::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.step, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_guide_step::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.step, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_level::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // mode
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.mode)) return false;
                continue;
            case 0x08:  // level
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x10:  // monster
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.monster)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.mode = 0;
        if (!(seen & 0x2)) o.level = 0;
        if (!(seen & 0x4)) o.monster = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_level::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.mode)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.monster)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_level::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.mode);
    p = straight::integer<0x08>(p, o.level);
    p = straight::integer<0x10>(p, o.monster);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_level::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x1e:  // items
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
            case 0x20:  // exp
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.exp))) return false;
                continue;
            case 0x28:  // grade
                if (!straight::take(seen, 5)) break;
                if (!c.read(straight::engage(o.grade))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.items.clear();
        if (!(seen & 0x10)) o.exp.reset();
        if (!(seen & 0x20)) o.grade.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_level::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.exp))) return false;
    } else {
        o.exp.reset();
    }
    if (left && c.key<0x28>()) {
        --left;
        if (!c.read(straight::engage(o.grade))) return false;
    } else {
        o.grade.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_level::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(52);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.exp.has_value()} + uint64_t{o.grade.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    out.room(30);
    p = out.cursor();
    if (o.exp) p = straight::integer<0x20>(p, *o.exp);
    if (o.grade) p = straight::integer<0x28>(p, *o.grade);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_boss_level::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // mode
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.mode)) return false;
                continue;
            case 0x08:  // level
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x14:  // token
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.mode = 0;
        if (!(seen & 0x2)) o.level = 0;
        if (!(seen & 0x4)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_boss_level::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.mode)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_boss_level::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.mode);
    p = straight::integer<0x08>(p, o.level);
    out.seek(p);
    if (!straight::field(out, o.token, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_boss_level::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x1e:  // items
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
            case 0x20:  // exp
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.exp))) return false;
                continue;
            case 0x28:  // grade
                if (!straight::take(seen, 5)) break;
                if (!c.read(straight::engage(o.grade))) return false;
                continue;
            case 0x30:  // level
                if (!straight::take(seen, 6)) break;
                if (!c.read(straight::engage(o.level))) return false;
                continue;
            case 0x3d:  // mode
                if (!straight::take(seen, 7)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[7].nested, straight::engage(o.mode), in, depth + 1); }); })) return false;
                continue;
            case 0x40:  // curlevel
                if (!straight::take(seen, 8)) break;
                if (!c.read(straight::engage(o.curlevel))) return false;
                continue;
            case 0x48:  // curmode
                if (!straight::take(seen, 9)) break;
                if (!c.read(straight::engage(o.curmode))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3ff) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.items.clear();
        if (!(seen & 0x10)) o.exp.reset();
        if (!(seen & 0x20)) o.grade.reset();
        if (!(seen & 0x40)) o.level.reset();
        if (!(seen & 0x80)) o.mode.reset();
        if (!(seen & 0x100)) o.curlevel.reset();
        if (!(seen & 0x200)) o.curmode.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_boss_level::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.exp))) return false;
    } else {
        o.exp.reset();
    }
    if (left && c.key<0x28>()) {
        --left;
        if (!c.read(straight::engage(o.grade))) return false;
    } else {
        o.grade.reset();
    }
    if (left && c.key<0x30>()) {
        --left;
        if (!c.read(straight::engage(o.level))) return false;
    } else {
        o.level.reset();
    }
    if (left && c.key<0x3d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[7].nested, straight::engage(o.mode), in, depth + 1); }); })) return false;
    } else {
        o.mode.reset();
    }
    if (left && c.key<0x40>()) {
        --left;
        if (!c.read(straight::engage(o.curlevel))) return false;
    } else {
        o.curlevel.reset();
    }
    if (left && c.key<0x48>()) {
        --left;
        if (!c.read(straight::engage(o.curmode))) return false;
    } else {
        o.curmode.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_boss_level::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(52);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.exp.has_value()} + uint64_t{o.grade.has_value()} + uint64_t{o.level.has_value()} + uint64_t{o.mode.has_value()} + uint64_t{o.curlevel.has_value()} + uint64_t{o.curmode.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    out.room(41);
    p = out.cursor();
    if (o.exp) p = straight::integer<0x20>(p, *o.exp);
    if (o.grade) p = straight::integer<0x28>(p, *o.grade);
    if (o.level) p = straight::integer<0x30>(p, *o.level);
    out.seek(p);
    if (o.mode) {
        straight::key<0x3d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[7].nested, *o.mode, out, depth + 1); })) return false;
    }
    out.room(30);
    p = out.cursor();
    if (o.curlevel) p = straight::integer<0x40>(p, *o.curlevel);
    if (o.curmode) p = straight::integer<0x48>(p, *o.curmode);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, unlock_next_chapter::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // mode
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.mode)) return false;
                continue;
            case 0x08:  // level
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.level)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.mode = 0;
        if (!(seen & 0x2)) o.level = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, unlock_next_chapter::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.mode)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.level)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const unlock_next_chapter::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.mode);
    p = straight::integer<0x08>(p, o.level);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, select_curmode::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // mode
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.mode)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.mode = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, select_curmode::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.mode)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const select_curmode::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.mode);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_quick_pass_used_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // times
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.times)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.times = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_quick_pass_used_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.times)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_quick_pass_used_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.times);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, quick_pass_level::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // fightcount
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.fightcount)) return false;
                continue;
            case 0x10:  // diecount
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.diecount)) return false;
                continue;
            case 0x18:  // gold
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x20:  // diamond
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x28:  // costdiamond
                if (!straight::take(seen, 5)) break;
                if (!c.read(straight::engage(o.costdiamond))) return false;
                continue;
            case 0x36:  // items
                if (!straight::take(seen, 6)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[6].nested, depth + 1); })) return false;
                continue;
            case 0x38:  // exp
                if (!straight::take(seen, 7)) break;
                if (!c.read(straight::engage(o.exp))) return false;
                continue;
            case 0x40:  // grade
                if (!straight::take(seen, 8)) break;
                if (!c.read(straight::engage(o.grade))) return false;
                continue;
            case 0x48:  // gainexp
                if (!straight::take(seen, 9)) break;
                if (!c.read(o.gainexp)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3ff) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.fightcount = 0;
        if (!(seen & 0x4)) o.diecount = 0;
        if (!(seen & 0x8)) o.gold.reset();
        if (!(seen & 0x10)) o.diamond.reset();
        if (!(seen & 0x20)) o.costdiamond.reset();
        if (!(seen & 0x40)) o.items.clear();
        if (!(seen & 0x80)) o.exp.reset();
        if (!(seen & 0x100)) o.grade.reset();
        if (!(seen & 0x200)) o.gainexp = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, quick_pass_level::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(5, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.fightcount)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.diecount)) return false;
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x28>()) {
        --left;
        if (!c.read(straight::engage(o.costdiamond))) return false;
    } else {
        o.costdiamond.reset();
    }
    if (!c.key<0x36>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[6].nested, depth + 1); })) return false;
    if (left && c.key<0x38>()) {
        --left;
        if (!c.read(straight::engage(o.exp))) return false;
    } else {
        o.exp.reset();
    }
    if (left && c.key<0x40>()) {
        --left;
        if (!c.read(straight::engage(o.grade))) return false;
    } else {
        o.grade.reset();
    }
    if (!c.key<0x48>()) goto entries;
    if (!c.read(o.gainexp)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const quick_pass_level::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(85);
    p = out.cursor();
    p = straight::count(p, 5 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.costdiamond.has_value()} + uint64_t{o.exp.has_value()} + uint64_t{o.grade.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.fightcount);
    p = straight::integer<0x10>(p, o.diecount);
    if (o.gold) p = straight::integer<0x18>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x20>(p, *o.diamond);
    if (o.costdiamond) p = straight::integer<0x28>(p, *o.costdiamond);
    p = straight::key<0x36>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[6].nested, depth + 1)) return false;
    out.room(41);
    p = out.cursor();
    if (o.exp) p = straight::integer<0x38>(p, *o.exp);
    if (o.grade) p = straight::integer<0x40>(p, *o.grade);
    p = straight::integer<0x48>(p, o.gainexp);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_offline::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // offlinetime
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.offlinetime)) return false;
                continue;
            case 0x10:  // fightcount
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.fightcount)) return false;
                continue;
            case 0x18:  // diecount
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.diecount)) return false;
                continue;
            case 0x20:  // gold
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.gold)) return false;
                continue;
            case 0x2e:  // items
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[5].nested, depth + 1); })) return false;
                continue;
            case 0x30:  // exp
                if (!straight::take(seen, 6)) break;
                if (!c.read(straight::engage(o.exp))) return false;
                continue;
            case 0x38:  // grade
                if (!straight::take(seen, 7)) break;
                if (!c.read(straight::engage(o.grade))) return false;
                continue;
            case 0x40:  // gainexp
                if (!straight::take(seen, 8)) break;
                if (!c.read(o.gainexp)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1ff) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.offlinetime = 0;
        if (!(seen & 0x4)) o.fightcount = 0;
        if (!(seen & 0x8)) o.diecount = 0;
        if (!(seen & 0x10)) o.gold = 0;
        if (!(seen & 0x20)) o.items.clear();
        if (!(seen & 0x40)) o.exp.reset();
        if (!(seen & 0x80)) o.grade.reset();
        if (!(seen & 0x100)) o.gainexp = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_offline::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(7, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.offlinetime)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.fightcount)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.diecount)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.gold)) return false;
    if (!c.key<0x2e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[5].nested, depth + 1); })) return false;
    if (left && c.key<0x30>()) {
        --left;
        if (!c.read(straight::engage(o.exp))) return false;
    } else {
        o.exp.reset();
    }
    if (left && c.key<0x38>()) {
        --left;
        if (!c.read(straight::engage(o.grade))) return false;
    } else {
        o.grade.reset();
    }
    if (!c.key<0x40>()) goto entries;
    if (!c.read(o.gainexp)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_offline::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(74);
    p = out.cursor();
    p = straight::count(p, 7 + uint64_t{o.exp.has_value()} + uint64_t{o.grade.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.offlinetime);
    p = straight::integer<0x10>(p, o.fightcount);
    p = straight::integer<0x18>(p, o.diecount);
    p = straight::integer<0x20>(p, o.gold);
    p = straight::key<0x2e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[5].nested, depth + 1)) return false;
    out.room(41);
    p = out.cursor();
    if (o.exp) p = straight::integer<0x30>(p, *o.exp);
    if (o.grade) p = straight::integer<0x38>(p, *o.grade);
    p = straight::integer<0x40>(p, o.gainexp);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, player_update_class::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // class
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.class_)) return false;
                continue;
            case 0x16:  // items
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
                continue;
            case 0x18:  // exp
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.exp)) return false;
                continue;
            case 0x20:  // grade
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.grade)) return false;
                continue;
            case 0x2c:  // errmsg
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::read(o.errmsg, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.class_ = 0;
        if (!(seen & 0x4)) o.items.clear();
        if (!(seen & 0x8)) o.exp = 0;
        if (!(seen & 0x10)) o.grade = 0;
        if (!(seen & 0x20)) o.errmsg.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, player_update_class::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(6)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.class_)) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.exp)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.grade)) return false;
    if (!c.key<0x2c>()) goto entries;
    if (!c.through([&] { return straight::read(o.errmsg, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const player_update_class::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(32);
    p = out.cursor();
    p = straight::count(p, 6);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.class_);
    p = straight::key<0x16>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[2].nested, depth + 1)) return false;
    out.room(30);
    p = out.cursor();
    p = straight::integer<0x18>(p, o.exp);
    p = straight::integer<0x20>(p, o.grade);
    out.seek(p);
    if (!straight::field(out, o.errmsg, t.slots[5], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_class_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // update_conditions
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.update_conditions, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x10:  // drop
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.drop)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.update_conditions.clear();
        if (!(seen & 0x4)) o.drop = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_class_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.update_conditions, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.drop)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_class_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.update_conditions, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.drop);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, register_zembra_player::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // token
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, register_zembra_player::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const register_zembra_player::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.token, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, register_zembra_player::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // userid
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.userid, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.userid.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, register_zembra_player::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.userid, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const register_zembra_player::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.userid, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, login_zembra_player::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // token
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, login_zembra_player::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const login_zembra_player::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.token, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, login_zembra_player::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // userid
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.userid, in); })) return false;
                continue;
            case 0x14:  // playername
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.playername, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.userid.clear();
        if (!(seen & 0x4)) o.playername.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, login_zembra_player::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.userid, in); })) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.playername, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const login_zembra_player::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.userid, t.slots[1], depth)) return false;
    if (!straight::field(out, o.playername, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, verify_smscode::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // verifytype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.verifytype)) return false;
                continue;
            case 0x0c:  // phone
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.phone, in); })) return false;
                continue;
            case 0x14:  // verifycode
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.verifycode, in); })) return false;
                continue;
            case 0x1c:  // token
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
            case 0x24:  // password
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::read(o.password, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.verifytype = 0;
        if (!(seen & 0x2)) o.phone.clear();
        if (!(seen & 0x4)) o.verifycode.clear();
        if (!(seen & 0x8)) o.token.clear();
        if (!(seen & 0x10)) o.password.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, verify_smscode::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(5)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.verifytype)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.phone, in); })) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.verifycode, in); })) return false;
    if (!c.key<0x1c>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    if (!c.key<0x24>()) goto entries;
    if (!c.through([&] { return straight::read(o.password, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const verify_smscode::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 5);
    p = straight::integer<0x00>(p, o.verifytype);
    out.seek(p);
    if (!straight::field(out, o.phone, t.slots[1], depth)) return false;
    if (!straight::field(out, o.verifycode, t.slots[2], depth)) return false;
    if (!straight::field(out, o.token, t.slots[3], depth)) return false;
    if (!straight::field(out, o.password, t.slots[4], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, verify_smscode::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // token
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, verify_smscode::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const verify_smscode::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.token, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, create_new_player::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // nickname
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.nickname.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, create_new_player::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const create_new_player::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.nickname, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, create_new_player::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // playerid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.playerid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.playerid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, create_new_player::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.playerid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const create_new_player::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.playerid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, player_login::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // token
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, player_login::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const player_login::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.token, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, player_login::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // playerid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.playerid)) return false;
                continue;
            case 0x14:  // errmsg
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.errmsg, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.playerid = 0;
        if (!(seen & 0x4)) o.errmsg.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, player_login::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.playerid)) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.errmsg, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const player_login::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.playerid);
    out.seek(p);
    if (!straight::field(out, o.errmsg, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, guest_login::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // playerid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.playerid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.playerid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, guest_login::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.playerid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const guest_login::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.playerid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, guest_login::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // playerid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.playerid)) return false;
                continue;
            case 0x14:  // errmsg
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.errmsg, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.playerid = 0;
        if (!(seen & 0x4)) o.errmsg.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, guest_login::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.playerid)) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.errmsg, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const guest_login::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.playerid);
    out.seek(p);
    if (!straight::field(out, o.errmsg, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_account_bind::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // playername
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.playername, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.playername.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_account_bind::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.playername, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_account_bind::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.playername, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_account_bind::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_account_bind::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_account_bind::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_phone_number::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // phone
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.phone, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.phone.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_phone_number::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.phone, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_phone_number::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.phone, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_phone_number::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_phone_number::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_phone_number::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_notice_id::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // notice_tbl
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.notice_tbl, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.notice_tbl.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_notice_id::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.notice_tbl, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_notice_id::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.notice_tbl, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, unlock_core::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // coreorder
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.coreorder)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.coreorder = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, unlock_core::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.coreorder)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const unlock_core::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.coreorder);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, unlock_core::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // core
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.core, in, depth + 1); }); })) return false;
                continue;
            case 0x15:  // newcore
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.newcore), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) engine::detail::resetBound(*t.slots[1].nested, &o.core);
        if (!(seen & 0x4)) o.newcore.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, unlock_core::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.core, in, depth + 1); }); })) return false;
    if (left && c.key<0x15>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.newcore), in, depth + 1); }); })) return false;
    } else {
        o.newcore.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const unlock_core::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(30);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.newcore.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, o.core, out, depth + 1); })) return false;
    if (o.newcore) {
        straight::key<0x15>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, *o.newcore, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, strengthen_core::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // gold
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.gold)) return false;
                continue;
            case 0x08:  // coreorder
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.coreorder)) return false;
                continue;
            case 0x10:  // time
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.gold = 0;
        if (!(seen & 0x2)) o.coreorder = 0;
        if (!(seen & 0x4)) o.time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, strengthen_core::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.gold)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.coreorder)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const strengthen_core::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.gold);
    p = straight::integer<0x08>(p, o.coreorder);
    p = straight::integer<0x10>(p, o.time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, strengthen_core::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // extra
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.extra)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.extra = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, strengthen_core::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.extra)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const strengthen_core::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.extra);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, upgrade_core::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // gold
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.gold)) return false;
                continue;
            case 0x0e:  // consume_item
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.consume_item, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x10:  // coreorder
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.coreorder)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.gold = 0;
        if (!(seen & 0x2)) o.consume_item.clear();
        if (!(seen & 0x4)) o.coreorder = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, upgrade_core::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.gold)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.consume_item, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.coreorder)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const upgrade_core::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.gold);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.consume_item, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.coreorder);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, upgrade_core::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // core
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.core, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) engine::detail::resetBound(*t.slots[1].nested, &o.core);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, upgrade_core::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.core, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const upgrade_core::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, o.core, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, compound_helpgirl::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // helpgirltype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.helpgirltype)) return false;
                continue;
            case 0x08:  // id
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.id)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.helpgirltype = 0;
        if (!(seen & 0x2)) o.id = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, compound_helpgirl::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.helpgirltype)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.id)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const compound_helpgirl::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.helpgirltype);
    p = straight::integer<0x08>(p, o.id);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, compound_helpgirl::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // helpgirl
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.helpgirl), in, depth + 1); }); })) return false;
                continue;
            case 0x10:  // count
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.count)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.helpgirl.reset();
        if (!(seen & 0x4)) o.count = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, compound_helpgirl::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x0d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.helpgirl), in, depth + 1); }); })) return false;
    } else {
        o.helpgirl.reset();
    }
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.count)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const compound_helpgirl::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.helpgirl.has_value()});
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (o.helpgirl) {
        straight::key<0x0d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, *o.helpgirl, out, depth + 1); })) return false;
    }
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, update_helpgirl::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // helpgirltype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.helpgirltype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.helpgirltype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, update_helpgirl::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.helpgirltype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const update_helpgirl::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.helpgirltype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, update_helpgirl::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // id
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.id)) return false;
                continue;
            case 0x10:  // count
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.count)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.id = 0;
        if (!(seen & 0x4)) o.count = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, update_helpgirl::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.id)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.count)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const update_helpgirl::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.id);
    p = straight::integer<0x10>(p, o.count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, feed_assist::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // helpgirltype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.helpgirltype)) return false;
                continue;
            case 0x0e:  // list
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.list, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.helpgirltype = 0;
        if (!(seen & 0x2)) o.list.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, feed_assist::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.helpgirltype)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.list, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const feed_assist::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.helpgirltype);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.list, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, feed_assist::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // helpgirl
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.helpgirl), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.helpgirl.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, feed_assist::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x0d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.helpgirl), in, depth + 1); }); })) return false;
    } else {
        o.helpgirl.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const feed_assist::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.helpgirl.has_value()});
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (o.helpgirl) {
        straight::key<0x0d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, *o.helpgirl, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_assist_adventure_list::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // adventurelist
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::records(o.adventurelist, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
                continue;
            case 0x08:  // refreshtime
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.refreshtime)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.adventurelist.clear();
        if (!(seen & 0x2)) o.refreshtime = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_assist_adventure_list::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x06>()) goto entries;
    if (!c.through([&] { return straight::records(o.adventurelist, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.refreshtime)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_assist_adventure_list::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::key<0x06>(p);
    out.seek(p);
    if (!straight::records(out, o.adventurelist, writeStraight, *t.slots[0].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x08>(p, o.refreshtime);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, refresh_assist_adventure_list::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // adventurelist
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.adventurelist, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.adventurelist.clear();
        if (!(seen & 0x4)) o.diamond.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, refresh_assist_adventure_list::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.adventurelist, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const refresh_assist_adventure_list::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(30);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.diamond.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.adventurelist, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_assist_adventure_refresh_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_assist_adventure_refresh_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_assist_adventure_refresh_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_assist_adventure::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // order
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.order)) return false;
                continue;
            case 0x08:  // ad_id
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.ad_id)) return false;
                continue;
            case 0x16:  // helpgirls
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::list(o.helpgirls, t.slots[2], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.order = 0;
        if (!(seen & 0x2)) o.ad_id = 0;
        if (!(seen & 0x4)) o.helpgirls.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_assist_adventure::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.order)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.ad_id)) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::list(o.helpgirls, t.slots[2], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_assist_adventure::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.order);
    p = straight::integer<0x08>(p, o.ad_id);
    out.seek(p);
    if (!straight::field(out, o.helpgirls, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_assist_adventure::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_assist_adventure::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_assist_adventure::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_assist_adventure_awards::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // order
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.order)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.order = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_assist_adventure_awards::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.order)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_assist_adventure_awards::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.order);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_assist_adventure_awards::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x16:  // items
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
                continue;
            case 0x1e:  // helpgirls
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.helpgirls, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.items.clear();
        if (!(seen & 0x8)) o.helpgirls.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_assist_adventure_awards::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
    if (left) goto entries;
    if (!c.key<0x1e>()) goto entries;
    c.sync();
    return straight::records(o.helpgirls, in, readStraight, *t.slots[3].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_assist_adventure_awards::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(41);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.gold.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    p = straight::key<0x16>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[2].nested, depth + 1)) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.helpgirls, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, quick_get_assist_adventure_awards::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // order
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.order)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.order = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, quick_get_assist_adventure_awards::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.order)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const quick_get_assist_adventure_awards::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.order);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, quick_get_assist_adventure_awards::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x16:  // items
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
                continue;
            case 0x1e:  // helpgirls
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.helpgirls, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
            case 0x20:  // diamond
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.items.clear();
        if (!(seen & 0x8)) o.helpgirls.clear();
        if (!(seen & 0x10)) o.diamond.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, quick_get_assist_adventure_awards::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::records(o.helpgirls, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const quick_get_assist_adventure_awards::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(41);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    p = straight::key<0x16>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[2].nested, depth + 1)) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.helpgirls, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    if (o.diamond) p = straight::integer<0x20>(p, *o.diamond);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_sculpture::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // sculpture
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.sculpture)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.sculpture = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_sculpture::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.sculpture)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_sculpture::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.sculpture);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_sculpture::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_sculpture::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_sculpture::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, strengthen_component::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // componentType
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.componentType)) return false;
                continue;
            case 0x08:  // soul
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.soul))) return false;
                continue;
            case 0x10:  // pos
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.pos))) return false;
                continue;
            case 0x18:  // id
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.id))) return false;
                continue;
            case 0x20:  // order
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.order))) return false;
                continue;
            case 0x2e:  // consume_item
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::records(o.consume_item, in, readStraight, *t.slots[5].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.componentType = 0;
        if (!(seen & 0x2)) o.soul.reset();
        if (!(seen & 0x4)) o.pos.reset();
        if (!(seen & 0x8)) o.id.reset();
        if (!(seen & 0x10)) o.order.reset();
        if (!(seen & 0x20)) o.consume_item.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, strengthen_component::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.componentType)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.soul))) return false;
    } else {
        o.soul.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.pos))) return false;
    } else {
        o.pos.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.id))) return false;
    } else {
        o.id.reset();
    }
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.order))) return false;
    } else {
        o.order.reset();
    }
    if (left) goto entries;
    if (!c.key<0x2e>()) goto entries;
    c.sync();
    return straight::records(o.consume_item, in, readStraight, *t.slots[5].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const strengthen_component::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(74);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.soul.has_value()} + uint64_t{o.pos.has_value()} + uint64_t{o.id.has_value()} + uint64_t{o.order.has_value()});
    p = straight::integer<0x00>(p, o.componentType);
    if (o.soul) p = straight::integer<0x08>(p, *o.soul);
    if (o.pos) p = straight::integer<0x10>(p, *o.pos);
    if (o.id) p = straight::integer<0x18>(p, *o.id);
    if (o.order) p = straight::integer<0x20>(p, *o.order);
    p = straight::key<0x2e>(p);
    out.seek(p);
    if (!straight::records(out, o.consume_item, writeStraight, *t.slots[5].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, strengthen_component::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // component
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.component), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.component.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, strengthen_component::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x0d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.component), in, depth + 1); }); })) return false;
    } else {
        o.component.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const strengthen_component::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.component.has_value()});
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (o.component) {
        straight::key<0x0d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, *o.component, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, smelt_component::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // smeltlist
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::records(o.smeltlist, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.smeltlist.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, smelt_component::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x06>()) goto entries;
    c.sync();
    return straight::records(o.smeltlist, in, readStraight, *t.slots[0].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const smelt_component::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::key<0x06>(p);
    out.seek(p);
    if (!straight::records(out, o.smeltlist, writeStraight, *t.slots[0].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, smelt_component::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // items
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x16:  // return_items
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::records(o.return_items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
                continue;
            case 0x1e:  // smeltawards
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.smeltawards, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
            case 0x20:  // component_count
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.component_count))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.items.clear();
        if (!(seen & 0x4)) o.return_items.clear();
        if (!(seen & 0x8)) o.smeltawards.clear();
        if (!(seen & 0x10)) o.component_count.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, smelt_component::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(4, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::records(o.return_items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::records(o.smeltawards, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.component_count))) return false;
    } else {
        o.component_count.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const smelt_component::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(30);
    p = out.cursor();
    p = straight::count(p, 4 + uint64_t{o.component_count.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x16>(p);
    out.seek(p);
    if (!straight::records(out, o.return_items, writeStraight, *t.slots[2].nested, depth + 1)) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.smeltawards, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    if (o.component_count) p = straight::integer<0x20>(p, *o.component_count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_component::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soul
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soul)) return false;
                continue;
            case 0x08:  // pos
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x10:  // itemid
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.itemid)) return false;
                continue;
            case 0x18:  // order
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.order)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.soul = 0;
        if (!(seen & 0x2)) o.pos = 0;
        if (!(seen & 0x4)) o.itemid = 0;
        if (!(seen & 0x8)) o.order = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_component::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(4)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soul)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.itemid)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.order)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_component::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(53);
    p = out.cursor();
    p = straight::count(p, 4);
    p = straight::integer<0x00>(p, o.soul);
    p = straight::integer<0x08>(p, o.pos);
    p = straight::integer<0x10>(p, o.itemid);
    p = straight::integer<0x18>(p, o.order);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_component::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_component::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_component::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, detach_component::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soul
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soul)) return false;
                continue;
            case 0x08:  // pos
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.pos)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.soul = 0;
        if (!(seen & 0x2)) o.pos = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, detach_component::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soul)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.pos)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const detach_component::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.soul);
    p = straight::integer<0x08>(p, o.pos);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, detach_component::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, detach_component::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const detach_component::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_uncomplete_form::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_uncomplete_form::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_uncomplete_form::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_adventure_status::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // ad_type
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.ad_type)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.ad_type = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_adventure_status::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.ad_type)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_adventure_status::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.ad_type);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_adventure_status::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // traintime
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.traintime)) return false;
                continue;
            case 0x10:  // buy_time
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.buy_time)) return false;
                continue;
            case 0x1e:  // mode
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(straight::engage(o.mode), in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.traintime = 0;
        if (!(seen & 0x4)) o.buy_time = 0;
        if (!(seen & 0x8)) o.mode.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_adventure_status::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.traintime)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.buy_time)) return false;
    if (left && c.key<0x1e>()) {
        --left;
        if (!c.through([&] { return straight::records(straight::engage(o.mode), in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    } else {
        o.mode.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_adventure_status::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(51);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.mode.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.traintime);
    p = straight::integer<0x10>(p, o.buy_time);
    out.seek(p);
    if (o.mode) {
        straight::key<0x1e>(out);
        if (!straight::records(out, *o.mode, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_adventure_drop::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // ad_type
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.ad_type)) return false;
                continue;
            case 0x0c:  // id
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.id, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.ad_type = 0;
        if (!(seen & 0x2)) o.id.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_adventure_drop::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.ad_type)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.id, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_adventure_drop::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.ad_type);
    out.seek(p);
    if (!straight::field(out, o.id, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_adventure_drop::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x1e:  // items
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
            case 0x20:  // ticket
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.ticket))) return false;
                continue;
            case 0x28:  // traintime
                if (!straight::take(seen, 5)) break;
                if (!c.read(o.traintime)) return false;
                continue;
            case 0x30:  // buy_time
                if (!straight::take(seen, 6)) break;
                if (!c.read(o.buy_time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.items.clear();
        if (!(seen & 0x10)) o.ticket.reset();
        if (!(seen & 0x20)) o.traintime = 0;
        if (!(seen & 0x40)) o.buy_time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_adventure_drop::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(4, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.ticket))) return false;
    } else {
        o.ticket.reset();
    }
    if (!c.key<0x28>()) goto entries;
    if (!c.read(o.traintime)) return false;
    if (!c.key<0x30>()) goto entries;
    if (!c.read(o.buy_time)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_adventure_drop::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(52);
    p = out.cursor();
    p = straight::count(p, 4 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.ticket.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    out.room(41);
    p = out.cursor();
    if (o.ticket) p = straight::integer<0x20>(p, *o.ticket);
    p = straight::integer<0x28>(p, o.traintime);
    p = straight::integer<0x30>(p, o.buy_time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_adventure::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // mode
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.mode)) return false;
                continue;
            case 0x08:  // level
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.level)) return false;
                continue;
            case 0x11:  // canrob, false
            case 0x12:  // canrob, true
                if (!straight::take(seen, 2)) break;
                o.canrob = key == 0x12;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.mode = 0;
        if (!(seen & 0x2)) o.level = 0;
        if (!(seen & 0x4)) o.canrob = false;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_adventure::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.mode)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.level)) return false;
    if (!c.flag<0x11>(o.canrob)) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_adventure::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(32);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.mode);
    p = straight::integer<0x08>(p, o.level);
    p = straight::boolean<0x11>(p, o.canrob);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, pass_adventure::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x1e:  // items
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
                continue;
            case 0x20:  // ticket
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.ticket))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.items.clear();
        if (!(seen & 0x10)) o.ticket.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, pass_adventure::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (!c.key<0x1e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[3].nested, depth + 1); })) return false;
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.ticket))) return false;
    } else {
        o.ticket.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const pass_adventure::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(52);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.ticket.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    p = straight::key<0x1e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[3].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    if (o.ticket) p = straight::integer<0x20>(p, *o.ticket);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_train_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // traintime
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.traintime)) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.diamond)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.traintime = 0;
        if (!(seen & 0x4)) o.diamond = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_train_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.traintime)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.diamond)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_train_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.traintime);
    p = straight::integer<0x10>(p, o.diamond);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_favor_degree::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soulid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soulid)) return false;
                continue;
            case 0x08:  // favor
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.favor)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.soulid = 0;
        if (!(seen & 0x2)) o.favor = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_favor_degree::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soulid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.favor)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_favor_degree::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.soulid);
    p = straight::integer<0x08>(p, o.favor);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_favor_degree::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // favorlevel
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.favorlevel)) return false;
                continue;
            case 0x10:  // favordegree
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.favordegree)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.favorlevel = 0;
        if (!(seen & 0x4)) o.favordegree = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_favor_degree::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.favorlevel)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.favordegree)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_favor_degree::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.favorlevel);
    p = straight::integer<0x10>(p, o.favordegree);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, give_favor_gift::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // soulid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.soulid)) return false;
                continue;
            case 0x0e:  // list
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.list, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.soulid = 0;
        if (!(seen & 0x2)) o.list.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, give_favor_gift::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.soulid)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.list, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const give_favor_gift::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.soulid);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.list, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, give_favor_gift::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // favorlevel
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.favorlevel)) return false;
                continue;
            case 0x10:  // favordegree
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.favordegree)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.favorlevel = 0;
        if (!(seen & 0x4)) o.favordegree = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, give_favor_gift::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.favorlevel)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.favordegree)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const give_favor_gift::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.favorlevel);
    p = straight::integer<0x10>(p, o.favordegree);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_favor_event::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // event
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::list(o.event, t.slots[1], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.event.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_favor_event::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::list(o.event, t.slots[1], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_favor_event::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.event, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, read_favor_event::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // eventid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.eventid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.eventid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, read_favor_event::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.eventid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const read_favor_event::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.eventid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, read_favor_event::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, read_favor_event::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const read_favor_event::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_bag_content_status::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // bagtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.bagtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.bagtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_bag_content_status::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.bagtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_bag_content_status::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.bagtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_bag_content_status::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // content
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.content)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.content = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_bag_content_status::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.content)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_bag_content_status::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.content);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_bag_content::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // bagtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.bagtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.bagtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_bag_content::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.bagtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_bag_content::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.bagtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_bag_content::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // diamond
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.diamond)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.diamond = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_bag_content::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.diamond)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_bag_content::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.diamond);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gift_bag::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gift_bag::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gift_bag::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gift_bag::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x18:  // honor
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.honor))) return false;
                continue;
            case 0x26:  // items
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.honor.reset();
        if (!(seen & 0x10)) o.items.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gift_bag::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.honor))) return false;
    } else {
        o.honor.reset();
    }
    if (left) goto entries;
    if (!c.key<0x26>()) goto entries;
    c.sync();
    return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gift_bag::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.honor.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    if (o.honor) p = straight::integer<0x18>(p, *o.honor);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gift_bag_for_10::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gift_bag_for_10::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gift_bag_for_10::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gift_bag_for_10::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x18:  // honor
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.honor))) return false;
                continue;
            case 0x26:  // items
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
            case 0x28:  // count
                if (!straight::take(seen, 5)) break;
                if (!c.read(o.count)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.honor.reset();
        if (!(seen & 0x10)) o.items.clear();
        if (!(seen & 0x20)) o.count = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gift_bag_for_10::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.honor))) return false;
    } else {
        o.honor.reset();
    }
    if (!c.key<0x26>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
    if (!c.key<0x28>()) goto entries;
    if (!c.read(o.count)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gift_bag_for_10::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.honor.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    if (o.honor) p = straight::integer<0x18>(p, *o.honor);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x28>(p, o.count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gold_bag::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gold_bag::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gold_bag::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gold_bag::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.gold)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gold_bag::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.gold)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gold_bag::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.gold);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gold_bag_for_10::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gold_bag_for_10::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gold_bag_for_10::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_gold_bag_for_10::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.gold)) return false;
                continue;
            case 0x10:  // count
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.count)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold = 0;
        if (!(seen & 0x4)) o.count = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_gold_bag_for_10::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.gold)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.count)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_gold_bag_for_10::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.gold);
    p = straight::integer<0x10>(p, o.count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_strengthen_stone_bag::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_strengthen_stone_bag::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_strengthen_stone_bag::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_strengthen_stone_bag::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // stone
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.stone))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.stone.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_strengthen_stone_bag::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.stone))) return false;
    } else {
        o.stone.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_strengthen_stone_bag::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(40);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.stone.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.stone) p = straight::integer<0x08>(p, *o.stone);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_strengthen_stone_bag_for_10::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // itemtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.itemtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.itemtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_strengthen_stone_bag_for_10::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.itemtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_strengthen_stone_bag_for_10::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.itemtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_strengthen_stone_bag_for_10::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // stone
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.stone))) return false;
                continue;
            case 0x10:  // count
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.count)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.stone.reset();
        if (!(seen & 0x4)) o.count = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_strengthen_stone_bag_for_10::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.stone))) return false;
    } else {
        o.stone.reset();
    }
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.count)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_strengthen_stone_bag_for_10::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(51);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.stone.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.stone) p = straight::integer<0x08>(p, *o.stone);
    p = straight::integer<0x10>(p, o.count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, lock_item::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // locktype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.locktype)) return false;
                continue;
            case 0x08:  // itemid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.itemid)) return false;
                continue;
            case 0x10:  // order
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.order)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.locktype = 0;
        if (!(seen & 0x2)) o.itemid = 0;
        if (!(seen & 0x4)) o.order = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, lock_item::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.locktype)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.itemid)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.order)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const lock_item::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.locktype);
    p = straight::integer<0x08>(p, o.itemid);
    p = straight::integer<0x10>(p, o.order);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, lock_item::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x09:  // lock, false
            case 0x0a:  // lock, true
                if (!straight::take(seen, 1)) break;
                o.lock = key == 0x0a;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.lock = false;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, lock_item::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.flag<0x09>(o.lock)) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const lock_item::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::boolean<0x09>(p, o.lock);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_free_twist_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // freetime
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.freetime)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.freetime = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_free_twist_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.freetime)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_free_twist_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.freetime);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_twist_status::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // twiststatus
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.twiststatus, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.twiststatus.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_twist_status::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.twiststatus, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_twist_status::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.twiststatus, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_twistegg_items::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // twisttype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.twisttype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.twisttype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_twistegg_items::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.twisttype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_twistegg_items::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.twisttype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_twistegg_items::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // item
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.item), in, depth + 1); }); })) return false;
                continue;
            case 0x15:  // dropitem
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.dropitem), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.item.reset();
        if (!(seen & 0x4)) o.dropitem.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_twistegg_items::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x0d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.item), in, depth + 1); }); })) return false;
    } else {
        o.item.reset();
    }
    if (left && c.key<0x15>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.dropitem), in, depth + 1); }); })) return false;
    } else {
        o.dropitem.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_twistegg_items::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.item.has_value()} + uint64_t{o.dropitem.has_value()});
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (o.item) {
        straight::key<0x0d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, *o.item, out, depth + 1); })) return false;
    }
    if (o.dropitem) {
        straight::key<0x15>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, *o.dropitem, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_twistegg_items_for_ten::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // twisttype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.twisttype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.twisttype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_twistegg_items_for_ten::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.twisttype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_twistegg_items_for_ten::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.twisttype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, add_twistegg_items_for_ten::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // items
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x16:  // dropitems
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::records(o.dropitems, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.items.clear();
        if (!(seen & 0x4)) o.dropitems.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, add_twistegg_items_for_ten::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (!c.key<0x16>()) goto entries;
    c.sync();
    return straight::records(o.dropitems, in, readStraight, *t.slots[2].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const add_twistegg_items_for_ten::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x16>(p);
    out.seek(p);
    if (!straight::records(out, o.dropitems, writeStraight, *t.slots[2].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, buy_twist_ticket::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // num
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.num)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.num = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, buy_twist_ticket::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.num)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const buy_twist_ticket::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.num);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, buy_twist_ticket::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // num
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.num)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.num = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, buy_twist_ticket::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.num)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const buy_twist_ticket::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.num);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_shop_data::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // shoptype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.shoptype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.shoptype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_shop_data::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.shoptype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_shop_data::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.shoptype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_shop_data::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // shoplist
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.shoplist, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.shoplist.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_shop_data::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.shoplist, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_shop_data::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.shoplist, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, shop_buy::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // shoptype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.shoptype)) return false;
                continue;
            case 0x08:  // shopid
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.shopid)) return false;
                continue;
            case 0x10:  // buycount
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.buycount)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.shoptype = 0;
        if (!(seen & 0x2)) o.shopid = 0;
        if (!(seen & 0x4)) o.buycount = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, shop_buy::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.shoptype)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.shopid)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.buycount)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const shop_buy::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.shoptype);
    p = straight::integer<0x08>(p, o.shopid);
    p = straight::integer<0x10>(p, o.buycount);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, shop_buy::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // currencytype
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.currencytype)) return false;
                continue;
            case 0x10:  // cost
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.cost)) return false;
                continue;
            case 0x1d:  // item
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[3].nested, straight::engage(o.item), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0xf) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.currencytype = 0;
        if (!(seen & 0x4)) o.cost = 0;
        if (!(seen & 0x8)) o.item.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, shop_buy::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.currencytype)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.cost)) return false;
    if (left && c.key<0x1d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[3].nested, straight::engage(o.item), in, depth + 1); }); })) return false;
    } else {
        o.item.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const shop_buy::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(51);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.item.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.currencytype);
    p = straight::integer<0x10>(p, o.cost);
    out.seek(p);
    if (o.item) {
        straight::key<0x1d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[3].nested, *o.item, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_market_data::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // markettype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.markettype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.markettype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_market_data::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.markettype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_market_data::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.markettype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_market_data::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // marketlist
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.marketlist, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.marketlist.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_market_data::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.marketlist, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_market_data::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.marketlist, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, market_buy::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // markettype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.markettype)) return false;
                continue;
            case 0x08:  // pos
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.pos)) return false;
                continue;
            case 0x10:  // buycount
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.buycount)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.markettype = 0;
        if (!(seen & 0x2)) o.pos = 0;
        if (!(seen & 0x4)) o.buycount = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, market_buy::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.markettype)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.pos)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.buycount)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const market_buy::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.markettype);
    p = straight::integer<0x08>(p, o.pos);
    p = straight::integer<0x10>(p, o.buycount);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, market_buy::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // diamond
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x10:  // gold
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x18:  // honor
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.honor))) return false;
                continue;
            case 0x20:  // smeltnum
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.smeltnum))) return false;
                continue;
            case 0x2d:  // item
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[5].nested, straight::engage(o.item), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.diamond.reset();
        if (!(seen & 0x4)) o.gold.reset();
        if (!(seen & 0x8)) o.honor.reset();
        if (!(seen & 0x10)) o.smeltnum.reset();
        if (!(seen & 0x20)) o.item.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, market_buy::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.honor))) return false;
    } else {
        o.honor.reset();
    }
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.smeltnum))) return false;
    } else {
        o.smeltnum.reset();
    }
    if (left && c.key<0x2d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[5].nested, straight::engage(o.item), in, depth + 1); }); })) return false;
    } else {
        o.item.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const market_buy::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(73);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.diamond.has_value()} + uint64_t{o.gold.has_value()} + uint64_t{o.honor.has_value()} + uint64_t{o.smeltnum.has_value()} + uint64_t{o.item.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.diamond) p = straight::integer<0x08>(p, *o.diamond);
    if (o.gold) p = straight::integer<0x10>(p, *o.gold);
    if (o.honor) p = straight::integer<0x18>(p, *o.honor);
    if (o.smeltnum) p = straight::integer<0x20>(p, *o.smeltnum);
    out.seek(p);
    if (o.item) {
        straight::key<0x2d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[5].nested, *o.item, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_market_refresh_time::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // markettype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.markettype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.markettype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_market_refresh_time::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.markettype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_market_refresh_time::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.markettype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_market_refresh_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_market_refresh_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_market_refresh_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, refresh_market::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // markettype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.markettype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.markettype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, refresh_market::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.markettype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const refresh_market::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.markettype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, refresh_market::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // diamond
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.diamond)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.diamond = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, refresh_market::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.diamond)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const refresh_market::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.diamond);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_daily_midas_times::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_daily_midas_times::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_daily_midas_times::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, hand_of_midas::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x09:  // double, false
            case 0x0a:  // double, true
                if (!straight::take(seen, 1)) break;
                o.double_ = key == 0x0a;
                continue;
            case 0x10:  // gold
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.gold)) return false;
                continue;
            case 0x18:  // diamond_consumed
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.diamond_consumed)) return false;
                continue;
            case 0x20:  // time
                if (!straight::take(seen, 4)) break;
                if (!c.read(o.time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.double_ = false;
        if (!(seen & 0x4)) o.gold = 0;
        if (!(seen & 0x8)) o.diamond_consumed = 0;
        if (!(seen & 0x10)) o.time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, hand_of_midas::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(5)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.flag<0x09>(o.double_)) goto entries;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.gold)) return false;
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.diamond_consumed)) return false;
    if (!c.key<0x20>()) goto entries;
    if (!c.read(o.time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const hand_of_midas::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(54);
    p = out.cursor();
    p = straight::count(p, 5);
    p = straight::integer<0x00>(p, o.result);
    p = straight::boolean<0x09>(p, o.double_);
    p = straight::integer<0x10>(p, o.gold);
    p = straight::integer<0x18>(p, o.diamond_consumed);
    p = straight::integer<0x20>(p, o.time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_recharge_info::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // client
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.client)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.client = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_recharge_info::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.client)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_recharge_info::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.client);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_recharge_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // products
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.products, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.products.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_recharge_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.products, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_recharge_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.products, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_recharge::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // id
                if (!straight::take(seen, 0)) break;
                if (!c.read(straight::engage(o.id))) return false;
                continue;
            case 0x0c:  // orderid
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(straight::engage(o.orderid), in); })) return false;
                continue;
            case 0x10:  // client
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.client)) return false;
                continue;
            case 0x1c:  // formid
                if (!straight::take(seen, 3)) break;
                if (!c.through([&] { return straight::read(straight::engage(o.formid), in); })) return false;
                continue;
            case 0x24:  // receipt
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::read(straight::engage(o.receipt), in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.id.reset();
        if (!(seen & 0x2)) o.orderid.reset();
        if (!(seen & 0x4)) o.client = 0;
        if (!(seen & 0x8)) o.formid.reset();
        if (!(seen & 0x10)) o.receipt.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_recharge::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (left && c.key<0x00>()) {
        --left;
        if (!c.read(straight::engage(o.id))) return false;
    } else {
        o.id.reset();
    }
    if (left && c.key<0x0c>()) {
        --left;
        if (!c.through([&] { return straight::read(straight::engage(o.orderid), in); })) return false;
    } else {
        o.orderid.reset();
    }
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.client)) return false;
    if (left && c.key<0x1c>()) {
        --left;
        if (!c.through([&] { return straight::read(straight::engage(o.formid), in); })) return false;
    } else {
        o.formid.reset();
    }
    if (left && c.key<0x24>()) {
        --left;
        if (!c.through([&] { return straight::read(straight::engage(o.receipt), in); })) return false;
    } else {
        o.receipt.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_recharge::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.id.has_value()} + uint64_t{o.orderid.has_value()} + uint64_t{o.formid.has_value()} + uint64_t{o.receipt.has_value()});
    if (o.id) p = straight::integer<0x00>(p, *o.id);
    out.seek(p);
    if (o.orderid && !straight::field(out, *o.orderid, t.slots[1], depth)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.client);
    out.seek(p);
    if (o.formid && !straight::field(out, *o.formid, t.slots[3], depth)) return false;
    if (o.receipt && !straight::field(out, *o.receipt, t.slots[4], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_recharge::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // diamond
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.diamond)) return false;
                continue;
            case 0x10:  // extradiamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.extradiamond)) return false;
                continue;
            case 0x18:  // remain
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.remain))) return false;
                continue;
            case 0x20:  // product
                if (!straight::take(seen, 4)) break;
                if (!c.read(straight::engage(o.product))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.diamond = 0;
        if (!(seen & 0x4)) o.extradiamond = 0;
        if (!(seen & 0x8)) o.remain.reset();
        if (!(seen & 0x10)) o.product.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_recharge::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.diamond)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.extradiamond)) return false;
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.remain))) return false;
    } else {
        o.remain.reset();
    }
    if (left && c.key<0x20>()) {
        --left;
        if (!c.read(straight::engage(o.product))) return false;
    } else {
        o.product.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_recharge::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(73);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.remain.has_value()} + uint64_t{o.product.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.diamond);
    p = straight::integer<0x10>(p, o.extradiamond);
    if (o.remain) p = straight::integer<0x18>(p, *o.remain);
    if (o.product) p = straight::integer<0x20>(p, *o.product);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_account_info::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // infotype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.infotype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.infotype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_account_info::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.infotype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_account_info::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.infotype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_account_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_account_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_account_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_lab_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // status
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x10:  // levelup_lab
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.levelup_lab))) return false;
                continue;
            case 0x18:  // remain_time
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.remain_time)) return false;
                continue;
            case 0x26:  // rooms
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.rooms, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.status = 0;
        if (!(seen & 0x4)) o.levelup_lab.reset();
        if (!(seen & 0x8)) o.remain_time = 0;
        if (!(seen & 0x10)) o.rooms.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_lab_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(4, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.status)) return false;
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.levelup_lab))) return false;
    } else {
        o.levelup_lab.reset();
    }
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.remain_time)) return false;
    if (left) goto entries;
    if (!c.key<0x26>()) goto entries;
    c.sync();
    return straight::records(o.rooms, in, readStraight, *t.slots[4].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_lab_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 4 + uint64_t{o.levelup_lab.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.status);
    if (o.levelup_lab) p = straight::integer<0x10>(p, *o.levelup_lab);
    p = straight::integer<0x18>(p, o.remain_time);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.rooms, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_lab_levelup::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // labtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.labtype)) return false;
                continue;
            case 0x08:  // consume_gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.consume_gold)) return false;
                continue;
            case 0x16:  // consume_items
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::records(o.consume_items, in, readStraight, *t.slots[2].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.labtype = 0;
        if (!(seen & 0x2)) o.consume_gold = 0;
        if (!(seen & 0x4)) o.consume_items.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_lab_levelup::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.labtype)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.consume_gold)) return false;
    if (!c.key<0x16>()) goto entries;
    c.sync();
    return straight::records(o.consume_items, in, readStraight, *t.slots[2].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_lab_levelup::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(32);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.labtype);
    p = straight::integer<0x08>(p, o.consume_gold);
    p = straight::key<0x16>(p);
    out.seek(p);
    if (!straight::records(out, o.consume_items, writeStraight, *t.slots[2].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_lab_levelup::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // remain_time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.remain_time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.remain_time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_lab_levelup::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.remain_time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_lab_levelup::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.remain_time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_lab_levelup_complete::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // labtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.labtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.labtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_lab_levelup_complete::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.labtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_lab_levelup_complete::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.labtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, check_lab_levelup_complete::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // status
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x10:  // levelup_lab
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.levelup_lab))) return false;
                continue;
            case 0x18:  // remain_time
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.remain_time)) return false;
                continue;
            case 0x26:  // rooms
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.rooms, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.status = 0;
        if (!(seen & 0x4)) o.levelup_lab.reset();
        if (!(seen & 0x8)) o.remain_time = 0;
        if (!(seen & 0x10)) o.rooms.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, check_lab_levelup_complete::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(4, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.status)) return false;
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.levelup_lab))) return false;
    } else {
        o.levelup_lab.reset();
    }
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.remain_time)) return false;
    if (left) goto entries;
    if (!c.key<0x26>()) goto entries;
    c.sync();
    return straight::records(o.rooms, in, readStraight, *t.slots[4].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const check_lab_levelup_complete::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 4 + uint64_t{o.levelup_lab.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.status);
    if (o.levelup_lab) p = straight::integer<0x10>(p, *o.levelup_lab);
    p = straight::integer<0x18>(p, o.remain_time);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.rooms, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, quick_complete_lab_levelup::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // labtype
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.labtype)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.labtype = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, quick_complete_lab_levelup::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.labtype)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const quick_complete_lab_levelup::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.labtype);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, quick_complete_lab_levelup::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // status
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.status)) return false;
                continue;
            case 0x10:  // levelup_lab
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.levelup_lab))) return false;
                continue;
            case 0x18:  // remain_time
                if (!straight::take(seen, 3)) break;
                if (!c.read(o.remain_time)) return false;
                continue;
            case 0x26:  // rooms
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.rooms, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
            case 0x28:  // diamond
                if (!straight::take(seen, 5)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.status = 0;
        if (!(seen & 0x4)) o.levelup_lab.reset();
        if (!(seen & 0x8)) o.remain_time = 0;
        if (!(seen & 0x10)) o.rooms.clear();
        if (!(seen & 0x20)) o.diamond.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, quick_complete_lab_levelup::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(4, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.status)) return false;
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.levelup_lab))) return false;
    } else {
        o.levelup_lab.reset();
    }
    if (!c.key<0x18>()) goto entries;
    if (!c.read(o.remain_time)) return false;
    if (!c.key<0x26>()) goto entries;
    if (!c.through([&] { return straight::records(o.rooms, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
    if (left && c.key<0x28>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const quick_complete_lab_levelup::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 4 + uint64_t{o.levelup_lab.has_value()} + uint64_t{o.diamond.has_value()});
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.status);
    if (o.levelup_lab) p = straight::integer<0x10>(p, *o.levelup_lab);
    p = straight::integer<0x18>(p, o.remain_time);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.rooms, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    out.room(19);
    p = out.cursor();
    if (o.diamond) p = straight::integer<0x28>(p, *o.diamond);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, harvest_gold_lab::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, harvest_gold_lab::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const harvest_gold_lab::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(40);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.gold.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_gold_lab_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.gold)) return false;
                continue;
            case 0x10:  // level
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.level)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold = 0;
        if (!(seen & 0x4)) o.level = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_gold_lab_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.gold)) return false;
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.level)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_gold_lab_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(42);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.gold);
    p = straight::integer<0x10>(p, o.level);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_compound_lab_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // info
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.info, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) engine::detail::resetBound(*t.slots[1].nested, &o.info);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_compound_lab_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0d>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, o.info, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_compound_lab_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0d>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, o.info, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_crystal_compound::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // crystal
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.crystal)) return false;
                continue;
            case 0x08:  // scroll
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.scroll)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.crystal = 0;
        if (!(seen & 0x2)) o.scroll = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_crystal_compound::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.crystal)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.scroll)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_crystal_compound::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.crystal);
    p = straight::integer<0x08>(p, o.scroll);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_crystal_compound::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // costgold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.costgold))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.costgold.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_crystal_compound::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.costgold))) return false;
    } else {
        o.costgold.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_crystal_compound::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(40);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.costgold.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.costgold) p = straight::integer<0x08>(p, *o.costgold);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, harvest_crystal_compound::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0d:  // crystal
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.crystal), in, depth + 1); }); })) return false;
                continue;
            case 0x10:  // remain_time
                if (!straight::take(seen, 2)) break;
                if (!c.read(o.remain_time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.crystal.reset();
        if (!(seen & 0x4)) o.remain_time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, harvest_crystal_compound::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x0d>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[1].nested, straight::engage(o.crystal), in, depth + 1); }); })) return false;
    } else {
        o.crystal.reset();
    }
    if (!c.key<0x10>()) goto entries;
    if (!c.read(o.remain_time)) return false;
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const harvest_crystal_compound::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.crystal.has_value()});
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (o.crystal) {
        straight::key<0x0d>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[1].nested, *o.crystal, out, depth + 1); })) return false;
    }
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x10>(p, o.remain_time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, quick_harvest_crystal_compound::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // diamond
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x15:  // crystal
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.crystal), in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.diamond.reset();
        if (!(seen & 0x4)) o.crystal.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, quick_harvest_crystal_compound::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x15>()) {
        --left;
        if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[2].nested, straight::engage(o.crystal), in, depth + 1); }); })) return false;
    } else {
        o.crystal.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const quick_harvest_crystal_compound::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(40);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.diamond.has_value()} + uint64_t{o.crystal.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.diamond) p = straight::integer<0x08>(p, *o.diamond);
    out.seek(p);
    if (o.crystal) {
        straight::key<0x15>(out);
        if (!straight::record(out, [&] { return writeStraight(*t.slots[2].nested, *o.crystal, out, depth + 1); })) return false;
    }
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_arena_battle_array::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // battlearray
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.battlearray, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.battlearray.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_arena_battle_array::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.battlearray, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_arena_battle_array::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.battlearray, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_arena_data::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x05:  // arena_data
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[0].nested, o.arena_data, in, depth + 1); }); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) engine::detail::resetBound(*t.slots[0].nested, &o.arena_data);
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_arena_data::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x05>()) goto entries;
    if (!c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[0].nested, o.arena_data, in, depth + 1); }); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_arena_data::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::key<0x05>(p);
    out.seek(p);
    if (!straight::record(out, [&] { return writeStraight(*t.slots[0].nested, o.arena_data, out, depth + 1); })) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_enemy_arena_data::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // arena_data
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::records(o.arena_data, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.arena_data.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_enemy_arena_data::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x06>()) goto entries;
    c.sync();
    return straight::records(o.arena_data, in, readStraight, *t.slots[0].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_enemy_arena_data::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::key<0x06>(p);
    out.seek(p);
    if (!straight::records(out, o.arena_data, writeStraight, *t.slots[0].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_arena_daily_times::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // single
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.single)) return false;
                continue;
            case 0x0c:  // single_last_fight_time
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(straight::engage(o.single_last_fight_time), in); })) return false;
                continue;
            case 0x10:  // single_times_buy_count
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.single_times_buy_count))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.single = 0;
        if (!(seen & 0x2)) o.single_last_fight_time.reset();
        if (!(seen & 0x4)) o.single_times_buy_count.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_arena_daily_times::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.single)) return false;
    if (left && c.key<0x0c>()) {
        --left;
        if (!c.through([&] { return straight::read(straight::engage(o.single_last_fight_time), in); })) return false;
    } else {
        o.single_last_fight_time.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.single_times_buy_count))) return false;
    } else {
        o.single_times_buy_count.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_arena_daily_times::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(29);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.single_last_fight_time.has_value()} + uint64_t{o.single_times_buy_count.has_value()});
    p = straight::integer<0x00>(p, o.single);
    out.seek(p);
    if (o.single_last_fight_time && !straight::field(out, *o.single_last_fight_time, t.slots[1], depth)) return false;
    out.room(19);
    p = out.cursor();
    if (o.single_times_buy_count) p = straight::integer<0x10>(p, *o.single_times_buy_count);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_arena_battle_array::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // battlearray
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::records(o.battlearray, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.battlearray.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_arena_battle_array::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x06>()) goto entries;
    c.sync();
    return straight::records(o.battlearray, in, readStraight, *t.slots[0].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_arena_battle_array::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::key<0x06>(p);
    out.seek(p);
    if (!straight::records(out, o.battlearray, writeStraight, *t.slots[0].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_arena_battle_array::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // errpos
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.errpos))) return false;
                continue;
            case 0x10:  // errmsg
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.errmsg))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.errpos.reset();
        if (!(seen & 0x4)) o.errmsg.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_arena_battle_array::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.errpos))) return false;
    } else {
        o.errpos.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.errmsg))) return false;
    } else {
        o.errmsg.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_arena_battle_array::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(51);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.errpos.has_value()} + uint64_t{o.errmsg.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.errpos) p = straight::integer<0x08>(p, *o.errpos);
    if (o.errmsg) p = straight::integer<0x10>(p, *o.errmsg);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_fight_with_player::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // enemyid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.enemyid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.enemyid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_fight_with_player::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.enemyid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_fight_with_player::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.enemyid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, start_fight_with_player::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, start_fight_with_player::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const start_fight_with_player::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, fight_with_player_result::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // enemyid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.enemyid)) return false;
                continue;
            case 0x08:  // result
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x14:  // token
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.token, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.enemyid = 0;
        if (!(seen & 0x2)) o.result = 0;
        if (!(seen & 0x4)) o.token.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, fight_with_player_result::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.enemyid)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.token, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const fight_with_player_result::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.enemyid);
    p = straight::integer<0x08>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.token, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, fight_with_player_result::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // rank
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.rank))) return false;
                continue;
            case 0x10:  // honor
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.honor))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.rank.reset();
        if (!(seen & 0x4)) o.honor.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, fight_with_player_result::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(1, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.rank))) return false;
    } else {
        o.rank.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.honor))) return false;
    } else {
        o.honor.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const fight_with_player_result::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(51);
    p = out.cursor();
    p = straight::count(p, 1 + uint64_t{o.rank.has_value()} + uint64_t{o.honor.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.rank) p = straight::integer<0x08>(p, *o.rank);
    if (o.honor) p = straight::integer<0x10>(p, *o.honor);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, arena_clear_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, arena_clear_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const arena_clear_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, arena_buy_times::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, arena_buy_times::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const arena_buy_times::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_rank_data::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // count
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.count)) return false;
                continue;
            case 0x08:  // start
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.start)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.count = 0;
        if (!(seen & 0x2)) o.start = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_rank_data::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.count)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.start)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_rank_data::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.count);
    p = straight::integer<0x08>(p, o.start);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_rank_data::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x06:  // data
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::records(o.data, in, readStraight, *t.slots[0].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.data.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_rank_data::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x06>()) goto entries;
    c.sync();
    return straight::records(o.data, in, readStraight, *t.slots[0].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_rank_data::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(10);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::key<0x06>(p);
    out.seek(p);
    if (!straight::records(out, o.data, writeStraight, *t.slots[0].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_player_rank::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // fightpower
                if (!straight::take(seen, 0)) break;
                if (!c.read(straight::engage(o.fightpower))) return false;
                continue;
            case 0x08:  // rank
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.rank))) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.fightpower.reset();
        if (!(seen & 0x2)) o.rank.reset();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_player_rank::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(0, left)) goto entries;
    if (left && c.key<0x00>()) {
        --left;
        if (!c.read(straight::engage(o.fightpower))) return false;
    } else {
        o.fightpower.reset();
    }
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.rank))) return false;
    } else {
        o.rank.reset();
    }
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_player_rank::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(40);
    p = out.cursor();
    p = straight::count(p, 0 + uint64_t{o.fightpower.has_value()} + uint64_t{o.rank.has_value()});
    if (o.fightpower) p = straight::integer<0x00>(p, *o.fightpower);
    if (o.rank) p = straight::integer<0x08>(p, *o.rank);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_notice_info::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // id
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.id)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.id = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_notice_info::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.id)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_notice_info::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.id);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_notice_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0c:  // info
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.info, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.info.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_notice_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.info, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_notice_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    if (!straight::field(out, o.info, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_mail_data::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // mails
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.mails, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.mails.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_mail_data::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.mails, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_mail_data::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.mails, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, read_mail::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // mailid
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.mailid, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.mailid.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, read_mail::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.mailid, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const read_mail::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.mailid, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, read_mail::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x18:  // honor
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.honor))) return false;
                continue;
            case 0x26:  // items
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
            case 0x2e:  // mails
                if (!straight::take(seen, 5)) break;
                if (!c.through([&] { return straight::records(o.mails, in, readStraight, *t.slots[5].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.honor.reset();
        if (!(seen & 0x10)) o.items.clear();
        if (!(seen & 0x20)) o.mails.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, read_mail::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(3, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.honor))) return false;
    } else {
        o.honor.reset();
    }
    if (!c.key<0x26>()) goto entries;
    if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
    if (left) goto entries;
    if (!c.key<0x2e>()) goto entries;
    c.sync();
    return straight::records(o.mails, in, readStraight, *t.slots[5].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const read_mail::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 3 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.honor.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    if (o.honor) p = straight::integer<0x18>(p, *o.honor);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    out.room(9);
    p = out.cursor();
    p = straight::key<0x2e>(p);
    out.seek(p);
    if (!straight::records(out, o.mails, writeStraight, *t.slots[5].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_tasks::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // task_type
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.task_type)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.task_type = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_tasks::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.task_type)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_tasks::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.task_type);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_tasks::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // tasks
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.tasks, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
            case 0x16:  // finished
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::list(o.finished, t.slots[2], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.tasks.clear();
        if (!(seen & 0x4)) o.finished.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_tasks::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    if (!c.through([&] { return straight::records(o.tasks, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::list(o.finished, t.slots[2], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_tasks::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.tasks, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    if (!straight::field(out, o.finished, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_task_reward::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // taskid
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.taskid)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.taskid = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_task_reward::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.taskid)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_task_reward::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.taskid);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_task_reward::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // gold
                if (!straight::take(seen, 1)) break;
                if (!c.read(straight::engage(o.gold))) return false;
                continue;
            case 0x10:  // diamond
                if (!straight::take(seen, 2)) break;
                if (!c.read(straight::engage(o.diamond))) return false;
                continue;
            case 0x18:  // honor
                if (!straight::take(seen, 3)) break;
                if (!c.read(straight::engage(o.honor))) return false;
                continue;
            case 0x26:  // items
                if (!straight::take(seen, 4)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1f) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.gold.reset();
        if (!(seen & 0x4)) o.diamond.reset();
        if (!(seen & 0x8)) o.honor.reset();
        if (!(seen & 0x10)) o.items.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_task_reward::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t left;  // entries beyond the plain fields
    if (!c.entries(2, left)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (left && c.key<0x08>()) {
        --left;
        if (!c.read(straight::engage(o.gold))) return false;
    } else {
        o.gold.reset();
    }
    if (left && c.key<0x10>()) {
        --left;
        if (!c.read(straight::engage(o.diamond))) return false;
    } else {
        o.diamond.reset();
    }
    if (left && c.key<0x18>()) {
        --left;
        if (!c.read(straight::engage(o.honor))) return false;
    } else {
        o.honor.reset();
    }
    if (left) goto entries;
    if (!c.key<0x26>()) goto entries;
    c.sync();
    return straight::records(o.items, in, readStraight, *t.slots[4].nested, depth + 1);
    if (left) goto entries;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_task_reward::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(63);
    p = out.cursor();
    p = straight::count(p, 2 + uint64_t{o.gold.has_value()} + uint64_t{o.diamond.has_value()} + uint64_t{o.honor.has_value()});
    p = straight::integer<0x00>(p, o.result);
    if (o.gold) p = straight::integer<0x08>(p, *o.gold);
    if (o.diamond) p = straight::integer<0x10>(p, *o.diamond);
    if (o.honor) p = straight::integer<0x18>(p, *o.honor);
    p = straight::key<0x26>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[4].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_sign_time::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // time
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.time, in); })) return false;
                continue;
            case 0x08:  // sign_limit
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.sign_limit)) return false;
                continue;
            case 0x16:  // sign_time
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::list(o.sign_time, t.slots[2], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.time.clear();
        if (!(seen & 0x2)) o.sign_limit = 0;
        if (!(seen & 0x4)) o.sign_time.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_sign_time::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.time, in); })) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.sign_limit)) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::list(o.sign_time, t.slots[2], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_sign_time::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 3);
    out.seek(p);
    if (!straight::field(out, o.time, t.slots[0], depth)) return false;
    out.room(19);
    p = out.cursor();
    p = straight::integer<0x08>(p, o.sign_limit);
    out.seek(p);
    if (!straight::field(out, o.sign_time, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_sign_awards::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // limit
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.limit)) return false;
                continue;
            case 0x08:  // signday
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.signday)) return false;
                continue;
            case 0x16:  // signtime
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::list(o.signtime, t.slots[2], in, depth); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.limit = 0;
        if (!(seen & 0x2)) o.signday = 0;
        if (!(seen & 0x4)) o.signtime.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_sign_awards::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.limit)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.signday)) return false;
    if (!c.key<0x16>()) goto entries;
    if (!c.through([&] { return straight::list(o.signtime, t.slots[2], in, depth); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_sign_awards::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.limit);
    p = straight::integer<0x08>(p, o.signday);
    out.seek(p);
    if (!straight::field(out, o.signtime, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_sign_awards::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // items
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.items.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_sign_awards::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_sign_awards::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_activity_info::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // panel
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.panel)) return false;
                continue;
            case 0x0c:  // channel
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.channel, in); })) return false;
                continue;
            case 0x14:  // playername
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.playername, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.panel = 0;
        if (!(seen & 0x2)) o.channel.clear();
        if (!(seen & 0x4)) o.playername.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_activity_info::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.panel)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.channel, in); })) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.playername, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_activity_info::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.panel);
    out.seek(p);
    if (!straight::field(out, o.channel, t.slots[1], depth)) return false;
    if (!straight::field(out, o.playername, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_activity_info::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_activity_info::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_activity_info::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_activity_drop::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // panel
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.panel)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.panel = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_activity_drop::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.panel)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_activity_drop::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.panel);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_activity_drop::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x0e:  // items
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.items.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_activity_drop::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x0e>()) goto entries;
    c.sync();
    return straight::records(o.items, in, readStraight, *t.slots[1].nested, depth + 1);
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_activity_drop::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(21);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::key<0x0e>(p);
    out.seek(p);
    if (!straight::records(out, o.items, writeStraight, *t.slots[1].nested, depth + 1)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, get_gameshare_times::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
            case 0x08:  // time
                if (!straight::take(seen, 1)) break;
                if (!c.read(o.time)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.result = 0;
        if (!(seen & 0x2)) o.time = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, get_gameshare_times::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    if (!c.key<0x08>()) goto entries;
    if (!c.read(o.time)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const get_gameshare_times::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(31);
    p = out.cursor();
    p = straight::count(p, 2);
    p = straight::integer<0x00>(p, o.result);
    p = straight::integer<0x08>(p, o.time);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_certificate_code::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // code
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.code, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.code.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_certificate_code::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.code, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_certificate_code::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.code, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, use_certificate_code::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, use_certificate_code::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const use_certificate_code::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_nickname::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // nickname
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.nickname.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_nickname::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.nickname, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_nickname::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.nickname, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, set_nickname::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, set_nickname::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const set_nickname::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, chat::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // msg
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.msg, in); })) return false;
                continue;
            case 0x0c:  // name
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.name, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x3) {
        if (!(seen & 0x1)) o.msg.clear();
        if (!(seen & 0x2)) o.name.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, chat::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(2)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.msg, in); })) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.name, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const chat::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 2);
    out.seek(p);
    if (!straight::field(out, o.msg, t.slots[0], depth)) return false;
    if (!straight::field(out, o.name, t.slots[1], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, chat::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // result
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.result)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.result = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, chat::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.result)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const chat::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.result);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, push::heartbeat::Answer& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // msg
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.msg)) return false;
                continue;
            case 0x0c:  // power
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.power, in); })) return false;
                continue;
            case 0x14:  // platform
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.platform, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.msg = 0;
        if (!(seen & 0x2)) o.power.clear();
        if (!(seen & 0x4)) o.platform.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, push::heartbeat::Answer& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.msg)) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.power, in); })) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.platform, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const push::heartbeat::Answer& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 3);
    p = straight::integer<0x00>(p, o.msg);
    out.seek(p);
    if (!straight::field(out, o.power, t.slots[1], depth)) return false;
    if (!straight::field(out, o.platform, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, push::chatting::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // name
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.name, in); })) return false;
                continue;
            case 0x0c:  // msg
                if (!straight::take(seen, 1)) break;
                if (!c.through([&] { return straight::read(o.msg, in); })) return false;
                continue;
            case 0x14:  // time
                if (!straight::take(seen, 2)) break;
                if (!c.through([&] { return straight::read(o.time, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x7) {
        if (!(seen & 0x1)) o.name.clear();
        if (!(seen & 0x2)) o.msg.clear();
        if (!(seen & 0x4)) o.time.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, push::chatting::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(3)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.name, in); })) return false;
    if (!c.key<0x0c>()) goto entries;
    if (!c.through([&] { return straight::read(o.msg, in); })) return false;
    if (!c.key<0x14>()) goto entries;
    if (!c.through([&] { return straight::read(o.time, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const push::chatting::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 3);
    out.seek(p);
    if (!straight::field(out, o.name, t.slots[0], depth)) return false;
    if (!straight::field(out, o.msg, t.slots[1], depth)) return false;
    if (!straight::field(out, o.time, t.slots[2], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, push::alert_main::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // system
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.system)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.system = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, push::alert_main::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.system)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const push::alert_main::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.system);
    out.seek(p);
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, push::offline_alert::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x04:  // msg
                if (!straight::take(seen, 0)) break;
                if (!c.through([&] { return straight::read(o.msg, in); })) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.msg.clear();
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, push::offline_alert::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x04>()) goto entries;
    if (!c.through([&] { return straight::read(o.msg, in); })) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const push::offline_alert::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(9);
    p = out.cursor();
    p = straight::count(p, 1);
    out.seek(p);
    if (!straight::field(out, o.msg, t.slots[0], depth)) return false;
    return true;
}

[[gnu::noinline]] bool readEntries(const BoundType& t, push::logout_order::Request& o, BoundIn& in, int depth) {
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    uint64_t count;
    if (!c.begin(depth, count)) return false;
    uint64_t seen = 0;
    for (; count > 0; --count) {
        uint64_t key;
        if (!c.varint(key)) return false;
        switch (key) {
            case 0x00:  // order
                if (!straight::take(seen, 0)) break;
                if (!c.read(o.order)) return false;
                continue;
        }
        in.rewind(start);  // an entry this reader does not expect: the walk reads the record
        return engine::detail::walkRead(t, &o, in, depth);
    }
    if (seen != 0x1) {
        if (!(seen & 0x1)) o.order = 0;
    }
    c.sync();
    return true;
}

bool readStraight(const BoundType& t, push::logout_order::Request& o, BoundIn& in, int depth) {
    if (depth > engine::RecordCodec::kMaxDepth) return false;
    const uint8_t* const start = in.mark();
    straight::Cursor c(in);
    if (!c.entries(1)) goto entries;
    if (!c.key<0x00>()) goto entries;
    if (!c.read(o.order)) return false;
    c.sync();
    return true;
entries:
    in.rewind(start);
    return readEntries(t, o, in, depth);
}

bool writeStraight(const BoundType& t, const push::logout_order::Request& o, BoundOut& out, int depth) {
    if (straight::tooDeep(out, depth)) return false;
    char* p;
    out.room(20);
    p = out.cursor();
    p = straight::count(p, 1);
    p = straight::integer<0x00>(p, o.order);
    out.seek(p);
    return true;
}

}  // namespace

void Catalogue::bindAll(bool straight) {
    using engine::FieldKind;
    using engine::MessagePart;
    auto& itemids_binding = makeRecord<itemids>(Side::C2S, "itemids");
    auto& sub_attrs_binding = makeRecord<sub_attrs>(Side::C2S, "sub_attrs");
    auto& component_attr_binding = makeRecord<component_attr>(Side::C2S, "component_attr");
    auto& server_item_binding = makeRecord<server_item>(Side::C2S, "server_item");
    auto& formation_entry_binding = makeRecord<formation_entry>(Side::C2S, "formation_entry");
    auto& levelmode_entry_binding = makeRecord<levelmode_entry>(Side::C2S, "levelmode_entry");
    auto& levelmode_binding = makeRecord<levelmode>(Side::C2S, "levelmode");
    auto& element_values_binding = makeRecord<element_values>(Side::C2S, "element_values");
    auto& element_lists_binding = makeRecord<element_lists>(Side::C2S, "element_lists");
    auto& soul_component_binding = makeRecord<soul_component>(Side::C2S, "soul_component");
    auto& soul_info_binding = makeRecord<soul_info>(Side::C2S, "soul_info");
    auto& player_basic_binding = makeRecord<player_basic>(Side::C2S, "player_basic");
    auto& core_entry_binding = makeRecord<core_entry>(Side::C2S, "core_entry");
    auto& gift_limit_entry_binding = makeRecord<gift_limit_entry>(Side::C2S, "gift_limit_entry");
    auto& helpgirl_info_binding = makeRecord<helpgirl_info>(Side::C2S, "helpgirl_info");
    auto& notice_entry_binding = makeRecord<notice_entry>(Side::C2S, "notice_entry");
    auto& class_condition_binding = makeRecord<class_condition>(Side::C2S, "class_condition");
    auto& stage_progress_binding = makeRecord<stage_progress>(Side::C2S, "stage_progress");
    auto& core_slot_binding = makeRecord<core_slot>(Side::C2S, "core_slot");
    auto& core_locked_binding = makeRecord<core_locked>(Side::C2S, "core_locked");
    auto& core_material_binding = makeRecord<core_material>(Side::C2S, "core_material");
    auto& assist_growth_binding = makeRecord<assist_growth>(Side::C2S, "assist_growth");
    auto& drop_item_binding = makeRecord<drop_item>(Side::C2S, "drop_item");
    auto& assist_job_binding = makeRecord<assist_job>(Side::C2S, "assist_job");
    auto& drop_entry_binding = makeRecord<drop_entry>(Side::C2S, "drop_entry");
    auto& strengthened_component_binding =
        makeRecord<strengthened_component>(Side::C2S, "strengthened_component");
    auto& smelt_entry_binding = makeRecord<smelt_entry>(Side::C2S, "smelt_entry");
    auto& smelt_award_binding = makeRecord<smelt_award>(Side::C2S, "smelt_award");
    auto& adventure_mode_binding = makeRecord<adventure_mode>(Side::C2S, "adventure_mode");
    auto& twist_status_binding = makeRecord<twist_status>(Side::C2S, "twist_status");
    auto& drop_record_binding = makeRecord<drop_record>(Side::C2S, "drop_record");
    auto& shop_good_binding = makeRecord<shop_good>(Side::C2S, "shop_good");
    auto& market_good_binding = makeRecord<market_good>(Side::C2S, "market_good");
    auto& recharge_status_binding = makeRecord<recharge_status>(Side::C2S, "recharge_status");
    auto& lab_room_binding = makeRecord<lab_room>(Side::C2S, "lab_room");
    auto& lab_material_binding = makeRecord<lab_material>(Side::C2S, "lab_material");
    auto& compound_info_binding = makeRecord<compound_info>(Side::C2S, "compound_info");
    auto& arena_entry_binding = makeRecord<arena_entry>(Side::C2S, "arena_entry");
    auto& arena_basic_model_binding = makeRecord<arena_basic_model>(Side::C2S, "arena_basic_model");
    auto& arena_record_binding = makeRecord<arena_record>(Side::C2S, "arena_record");
    auto& rank_row_binding = makeRecord<rank_row>(Side::C2S, "rank_row");
    auto& mail_entry_binding = makeRecord<mail_entry>(Side::C2S, "mail_entry");
    auto& task_entry_binding = makeRecord<task_entry>(Side::C2S, "task_entry");
    makeMessage<quit::Request>(Side::C2S, "quit", MessagePart::Request);
    auto& handshake_request = makeMessage<handshake::Request>(Side::C2S, "handshake", MessagePart::Request);
    auto& handshake_response = makeMessage<handshake::Answer>(Side::C2S, "handshake", MessagePart::Response);
    auto& get_player_basic_request =
        makeMessage<get_player_basic::Request>(Side::C2S, "get_player_basic", MessagePart::Request);
    auto& get_player_basic_response =
        makeMessage<get_player_basic::Answer>(Side::C2S, "get_player_basic", MessagePart::Response);
    makeMessage<get_player_core::Request>(Side::C2S, "get_player_core", MessagePart::Request);
    auto& get_player_core_response =
        makeMessage<get_player_core::Answer>(Side::C2S, "get_player_core", MessagePart::Response);
    makeMessage<get_player_soul::Request>(Side::C2S, "get_player_soul", MessagePart::Request);
    auto& get_player_soul_response =
        makeMessage<get_player_soul::Answer>(Side::C2S, "get_player_soul", MessagePart::Response);
    makeMessage<get_favor_gift_limit::Request>(Side::C2S, "get_favor_gift_limit", MessagePart::Request);
    auto& get_favor_gift_limit_response =
        makeMessage<get_favor_gift_limit::Answer>(Side::C2S, "get_favor_gift_limit", MessagePart::Response);
    makeMessage<get_player_items::Request>(Side::C2S, "get_player_items", MessagePart::Request);
    auto& get_player_items_response =
        makeMessage<get_player_items::Answer>(Side::C2S, "get_player_items", MessagePart::Response);
    makeMessage<get_player_helpgirl::Request>(Side::C2S, "get_player_helpgirl", MessagePart::Request);
    auto& get_player_helpgirl_response =
        makeMessage<get_player_helpgirl::Answer>(Side::C2S, "get_player_helpgirl", MessagePart::Response);
    makeMessage<get_player_levelmode::Request>(Side::C2S, "get_player_levelmode", MessagePart::Request);
    auto& get_player_levelmode_response =
        makeMessage<get_player_levelmode::Answer>(Side::C2S, "get_player_levelmode", MessagePart::Response);
    makeMessage<get_guide_step::Request>(Side::C2S, "get_guide_step", MessagePart::Request);
    auto& get_guide_step_response =
        makeMessage<get_guide_step::Answer>(Side::C2S, "get_guide_step", MessagePart::Response);
    makeMessage<get_server_time::Request>(Side::C2S, "get_server_time", MessagePart::Request);
    auto& get_server_time_response =
        makeMessage<get_server_time::Answer>(Side::C2S, "get_server_time", MessagePart::Response);
    makeMessage<check_system_alert::Request>(Side::C2S, "check_system_alert", MessagePart::Request);
    auto& check_system_alert_response =
        makeMessage<check_system_alert::Answer>(Side::C2S, "check_system_alert", MessagePart::Response);
    auto& change_soul_wear_request =
        makeMessage<change_soul_wear::Request>(Side::C2S, "change_soul_wear", MessagePart::Request);
    auto& change_soul_wear_response =
        makeMessage<change_soul_wear::Answer>(Side::C2S, "change_soul_wear", MessagePart::Response);
    auto& change_soul_config_request =
        makeMessage<change_soul_config::Request>(Side::C2S, "change_soul_config", MessagePart::Request);
    auto& change_soul_config_response =
        makeMessage<change_soul_config::Answer>(Side::C2S, "change_soul_config", MessagePart::Response);
    auto& set_battlearray_request =
        makeMessage<set_battlearray::Request>(Side::C2S, "set_battlearray", MessagePart::Request);
    auto& set_battlearray_response =
        makeMessage<set_battlearray::Answer>(Side::C2S, "set_battlearray", MessagePart::Response);
    auto& set_guide_step_request =
        makeMessage<set_guide_step::Request>(Side::C2S, "set_guide_step", MessagePart::Request);
    makeMessage<set_guide_step::Answer>(Side::C2S, "set_guide_step", MessagePart::Response);
    auto& pass_level_request =
        makeMessage<pass_level::Request>(Side::C2S, "pass_level", MessagePart::Request);
    auto& pass_level_response =
        makeMessage<pass_level::Answer>(Side::C2S, "pass_level", MessagePart::Response);
    auto& pass_boss_level_request =
        makeMessage<pass_boss_level::Request>(Side::C2S, "pass_boss_level", MessagePart::Request);
    auto& pass_boss_level_response =
        makeMessage<pass_boss_level::Answer>(Side::C2S, "pass_boss_level", MessagePart::Response);
    auto& unlock_next_chapter_request =
        makeMessage<unlock_next_chapter::Request>(Side::C2S, "unlock_next_chapter", MessagePart::Request);
    auto& select_curmode_request =
        makeMessage<select_curmode::Request>(Side::C2S, "select_curmode", MessagePart::Request);
    makeMessage<get_quick_pass_used_time::Request>(Side::C2S, "get_quick_pass_used_time", MessagePart::Request);
    auto& get_quick_pass_used_time_response =
        makeMessage<get_quick_pass_used_time::Answer>(Side::C2S, "get_quick_pass_used_time", MessagePart::Response);
    makeMessage<quick_pass_level::Request>(Side::C2S, "quick_pass_level", MessagePart::Request);
    auto& quick_pass_level_response =
        makeMessage<quick_pass_level::Answer>(Side::C2S, "quick_pass_level", MessagePart::Response);
    makeMessage<pass_offline::Request>(Side::C2S, "pass_offline", MessagePart::Request);
    auto& pass_offline_response =
        makeMessage<pass_offline::Answer>(Side::C2S, "pass_offline", MessagePart::Response);
    makeMessage<player_update_class::Request>(Side::C2S, "player_update_class", MessagePart::Request);
    auto& player_update_class_response =
        makeMessage<player_update_class::Answer>(Side::C2S, "player_update_class", MessagePart::Response);
    makeMessage<get_class_info::Request>(Side::C2S, "get_class_info", MessagePart::Request);
    auto& get_class_info_response =
        makeMessage<get_class_info::Answer>(Side::C2S, "get_class_info", MessagePart::Response);
    auto& register_zembra_player_request =
        makeMessage<register_zembra_player::Request>(Side::C2S, "register_zembra_player", MessagePart::Request);
    auto& register_zembra_player_response =
        makeMessage<register_zembra_player::Answer>(Side::C2S, "register_zembra_player", MessagePart::Response);
    auto& login_zembra_player_request =
        makeMessage<login_zembra_player::Request>(Side::C2S, "login_zembra_player", MessagePart::Request);
    auto& login_zembra_player_response =
        makeMessage<login_zembra_player::Answer>(Side::C2S, "login_zembra_player", MessagePart::Response);
    auto& verify_smscode_request =
        makeMessage<verify_smscode::Request>(Side::C2S, "verify_smscode", MessagePart::Request);
    auto& verify_smscode_response =
        makeMessage<verify_smscode::Answer>(Side::C2S, "verify_smscode", MessagePart::Response);
    auto& create_new_player_request =
        makeMessage<create_new_player::Request>(Side::C2S, "create_new_player", MessagePart::Request);
    auto& create_new_player_response =
        makeMessage<create_new_player::Answer>(Side::C2S, "create_new_player", MessagePart::Response);
    auto& player_login_request =
        makeMessage<player_login::Request>(Side::C2S, "player_login", MessagePart::Request);
    auto& player_login_response =
        makeMessage<player_login::Answer>(Side::C2S, "player_login", MessagePart::Response);
    auto& guest_login_request =
        makeMessage<guest_login::Request>(Side::C2S, "guest_login", MessagePart::Request);
    auto& guest_login_response =
        makeMessage<guest_login::Answer>(Side::C2S, "guest_login", MessagePart::Response);
    auto& check_account_bind_request =
        makeMessage<check_account_bind::Request>(Side::C2S, "check_account_bind", MessagePart::Request);
    auto& check_account_bind_response =
        makeMessage<check_account_bind::Answer>(Side::C2S, "check_account_bind", MessagePart::Response);
    auto& check_phone_number_request =
        makeMessage<check_phone_number::Request>(Side::C2S, "check_phone_number", MessagePart::Request);
    auto& check_phone_number_response =
        makeMessage<check_phone_number::Answer>(Side::C2S, "check_phone_number", MessagePart::Response);
    makeMessage<get_notice_id::Request>(Side::C2S, "get_notice_id", MessagePart::Request);
    auto& get_notice_id_response =
        makeMessage<get_notice_id::Answer>(Side::C2S, "get_notice_id", MessagePart::Response);
    auto& unlock_core_request =
        makeMessage<unlock_core::Request>(Side::C2S, "unlock_core", MessagePart::Request);
    auto& unlock_core_response =
        makeMessage<unlock_core::Answer>(Side::C2S, "unlock_core", MessagePart::Response);
    auto& strengthen_core_request =
        makeMessage<strengthen_core::Request>(Side::C2S, "strengthen_core", MessagePart::Request);
    auto& strengthen_core_response =
        makeMessage<strengthen_core::Answer>(Side::C2S, "strengthen_core", MessagePart::Response);
    auto& upgrade_core_request =
        makeMessage<upgrade_core::Request>(Side::C2S, "upgrade_core", MessagePart::Request);
    auto& upgrade_core_response =
        makeMessage<upgrade_core::Answer>(Side::C2S, "upgrade_core", MessagePart::Response);
    auto& compound_helpgirl_request =
        makeMessage<compound_helpgirl::Request>(Side::C2S, "compound_helpgirl", MessagePart::Request);
    auto& compound_helpgirl_response =
        makeMessage<compound_helpgirl::Answer>(Side::C2S, "compound_helpgirl", MessagePart::Response);
    auto& update_helpgirl_request =
        makeMessage<update_helpgirl::Request>(Side::C2S, "update_helpgirl", MessagePart::Request);
    auto& update_helpgirl_response =
        makeMessage<update_helpgirl::Answer>(Side::C2S, "update_helpgirl", MessagePart::Response);
    auto& feed_assist_request =
        makeMessage<feed_assist::Request>(Side::C2S, "feed_assist", MessagePart::Request);
    auto& feed_assist_response =
        makeMessage<feed_assist::Answer>(Side::C2S, "feed_assist", MessagePart::Response);
    makeMessage<get_assist_adventure_list::Request>(Side::C2S, "get_assist_adventure_list", MessagePart::Request);
    auto& get_assist_adventure_list_response =
        makeMessage<get_assist_adventure_list::Answer>(Side::C2S, "get_assist_adventure_list", MessagePart::Response);
    makeMessage<refresh_assist_adventure_list::Request>(Side::C2S, "refresh_assist_adventure_list", MessagePart::Request);
    auto& refresh_assist_adventure_list_response =
        makeMessage<refresh_assist_adventure_list::Answer>(Side::C2S, "refresh_assist_adventure_list", MessagePart::Response);
    makeMessage<get_assist_adventure_refresh_time::Request>(Side::C2S, "get_assist_adventure_refresh_time", MessagePart::Request);
    auto& get_assist_adventure_refresh_time_response =
        makeMessage<get_assist_adventure_refresh_time::Answer>(Side::C2S, "get_assist_adventure_refresh_time", MessagePart::Response);
    auto& start_assist_adventure_request =
        makeMessage<start_assist_adventure::Request>(Side::C2S, "start_assist_adventure", MessagePart::Request);
    auto& start_assist_adventure_response =
        makeMessage<start_assist_adventure::Answer>(Side::C2S, "start_assist_adventure", MessagePart::Response);
    auto& get_assist_adventure_awards_request =
        makeMessage<get_assist_adventure_awards::Request>(Side::C2S, "get_assist_adventure_awards", MessagePart::Request);
    auto& get_assist_adventure_awards_response =
        makeMessage<get_assist_adventure_awards::Answer>(Side::C2S, "get_assist_adventure_awards", MessagePart::Response);
    auto& quick_get_assist_adventure_awards_request =
        makeMessage<quick_get_assist_adventure_awards::Request>(Side::C2S, "quick_get_assist_adventure_awards", MessagePart::Request);
    auto& quick_get_assist_adventure_awards_response =
        makeMessage<quick_get_assist_adventure_awards::Answer>(Side::C2S, "quick_get_assist_adventure_awards", MessagePart::Response);
    auto& set_sculpture_request =
        makeMessage<set_sculpture::Request>(Side::C2S, "set_sculpture", MessagePart::Request);
    auto& set_sculpture_response =
        makeMessage<set_sculpture::Answer>(Side::C2S, "set_sculpture", MessagePart::Response);
    auto& strengthen_component_request =
        makeMessage<strengthen_component::Request>(Side::C2S, "strengthen_component", MessagePart::Request);
    auto& strengthen_component_response =
        makeMessage<strengthen_component::Answer>(Side::C2S, "strengthen_component", MessagePart::Response);
    auto& smelt_component_request =
        makeMessage<smelt_component::Request>(Side::C2S, "smelt_component", MessagePart::Request);
    auto& smelt_component_response =
        makeMessage<smelt_component::Answer>(Side::C2S, "smelt_component", MessagePart::Response);
    auto& set_component_request =
        makeMessage<set_component::Request>(Side::C2S, "set_component", MessagePart::Request);
    auto& set_component_response =
        makeMessage<set_component::Answer>(Side::C2S, "set_component", MessagePart::Response);
    auto& detach_component_request =
        makeMessage<detach_component::Request>(Side::C2S, "detach_component", MessagePart::Request);
    auto& detach_component_response =
        makeMessage<detach_component::Answer>(Side::C2S, "detach_component", MessagePart::Response);
    makeMessage<check_uncomplete_form::Request>(Side::C2S, "check_uncomplete_form", MessagePart::Request);
    auto& check_uncomplete_form_response =
        makeMessage<check_uncomplete_form::Answer>(Side::C2S, "check_uncomplete_form", MessagePart::Response);
    auto& get_adventure_status_request =
        makeMessage<get_adventure_status::Request>(Side::C2S, "get_adventure_status", MessagePart::Request);
    auto& get_adventure_status_response =
        makeMessage<get_adventure_status::Answer>(Side::C2S, "get_adventure_status", MessagePart::Response);
    auto& get_adventure_drop_request =
        makeMessage<get_adventure_drop::Request>(Side::C2S, "get_adventure_drop", MessagePart::Request);
    auto& get_adventure_drop_response =
        makeMessage<get_adventure_drop::Answer>(Side::C2S, "get_adventure_drop", MessagePart::Response);
    auto& pass_adventure_request =
        makeMessage<pass_adventure::Request>(Side::C2S, "pass_adventure", MessagePart::Request);
    auto& pass_adventure_response =
        makeMessage<pass_adventure::Answer>(Side::C2S, "pass_adventure", MessagePart::Response);
    makeMessage<add_train_time::Request>(Side::C2S, "add_train_time", MessagePart::Request);
    auto& add_train_time_response =
        makeMessage<add_train_time::Answer>(Side::C2S, "add_train_time", MessagePart::Response);
    auto& add_favor_degree_request =
        makeMessage<add_favor_degree::Request>(Side::C2S, "add_favor_degree", MessagePart::Request);
    auto& add_favor_degree_response =
        makeMessage<add_favor_degree::Answer>(Side::C2S, "add_favor_degree", MessagePart::Response);
    auto& give_favor_gift_request =
        makeMessage<give_favor_gift::Request>(Side::C2S, "give_favor_gift", MessagePart::Request);
    auto& give_favor_gift_response =
        makeMessage<give_favor_gift::Answer>(Side::C2S, "give_favor_gift", MessagePart::Response);
    makeMessage<get_favor_event::Request>(Side::C2S, "get_favor_event", MessagePart::Request);
    auto& get_favor_event_response =
        makeMessage<get_favor_event::Answer>(Side::C2S, "get_favor_event", MessagePart::Response);
    auto& read_favor_event_request =
        makeMessage<read_favor_event::Request>(Side::C2S, "read_favor_event", MessagePart::Request);
    auto& read_favor_event_response =
        makeMessage<read_favor_event::Answer>(Side::C2S, "read_favor_event", MessagePart::Response);
    auto& get_bag_content_status_request =
        makeMessage<get_bag_content_status::Request>(Side::C2S, "get_bag_content_status", MessagePart::Request);
    auto& get_bag_content_status_response =
        makeMessage<get_bag_content_status::Answer>(Side::C2S, "get_bag_content_status", MessagePart::Response);
    auto& add_bag_content_request =
        makeMessage<add_bag_content::Request>(Side::C2S, "add_bag_content", MessagePart::Request);
    auto& add_bag_content_response =
        makeMessage<add_bag_content::Answer>(Side::C2S, "add_bag_content", MessagePart::Response);
    auto& use_gift_bag_request =
        makeMessage<use_gift_bag::Request>(Side::C2S, "use_gift_bag", MessagePart::Request);
    auto& use_gift_bag_response =
        makeMessage<use_gift_bag::Answer>(Side::C2S, "use_gift_bag", MessagePart::Response);
    auto& use_gift_bag_for_10_request =
        makeMessage<use_gift_bag_for_10::Request>(Side::C2S, "use_gift_bag_for_10", MessagePart::Request);
    auto& use_gift_bag_for_10_response =
        makeMessage<use_gift_bag_for_10::Answer>(Side::C2S, "use_gift_bag_for_10", MessagePart::Response);
    auto& use_gold_bag_request =
        makeMessage<use_gold_bag::Request>(Side::C2S, "use_gold_bag", MessagePart::Request);
    auto& use_gold_bag_response =
        makeMessage<use_gold_bag::Answer>(Side::C2S, "use_gold_bag", MessagePart::Response);
    auto& use_gold_bag_for_10_request =
        makeMessage<use_gold_bag_for_10::Request>(Side::C2S, "use_gold_bag_for_10", MessagePart::Request);
    auto& use_gold_bag_for_10_response =
        makeMessage<use_gold_bag_for_10::Answer>(Side::C2S, "use_gold_bag_for_10", MessagePart::Response);
    auto& use_strengthen_stone_bag_request =
        makeMessage<use_strengthen_stone_bag::Request>(Side::C2S, "use_strengthen_stone_bag", MessagePart::Request);
    auto& use_strengthen_stone_bag_response =
        makeMessage<use_strengthen_stone_bag::Answer>(Side::C2S, "use_strengthen_stone_bag", MessagePart::Response);
    auto& use_strengthen_stone_bag_for_10_request =
        makeMessage<use_strengthen_stone_bag_for_10::Request>(Side::C2S, "use_strengthen_stone_bag_for_10", MessagePart::Request);
    auto& use_strengthen_stone_bag_for_10_response =
        makeMessage<use_strengthen_stone_bag_for_10::Answer>(Side::C2S, "use_strengthen_stone_bag_for_10", MessagePart::Response);
    auto& lock_item_request = makeMessage<lock_item::Request>(Side::C2S, "lock_item", MessagePart::Request);
    auto& lock_item_response = makeMessage<lock_item::Answer>(Side::C2S, "lock_item", MessagePart::Response);
    makeMessage<get_free_twist_time::Request>(Side::C2S, "get_free_twist_time", MessagePart::Request);
    auto& get_free_twist_time_response =
        makeMessage<get_free_twist_time::Answer>(Side::C2S, "get_free_twist_time", MessagePart::Response);
    makeMessage<get_twist_status::Request>(Side::C2S, "get_twist_status", MessagePart::Request);
    auto& get_twist_status_response =
        makeMessage<get_twist_status::Answer>(Side::C2S, "get_twist_status", MessagePart::Response);
    auto& add_twistegg_items_request =
        makeMessage<add_twistegg_items::Request>(Side::C2S, "add_twistegg_items", MessagePart::Request);
    auto& add_twistegg_items_response =
        makeMessage<add_twistegg_items::Answer>(Side::C2S, "add_twistegg_items", MessagePart::Response);
    auto& add_twistegg_items_for_ten_request =
        makeMessage<add_twistegg_items_for_ten::Request>(Side::C2S, "add_twistegg_items_for_ten", MessagePart::Request);
    auto& add_twistegg_items_for_ten_response =
        makeMessage<add_twistegg_items_for_ten::Answer>(Side::C2S, "add_twistegg_items_for_ten", MessagePart::Response);
    auto& buy_twist_ticket_request =
        makeMessage<buy_twist_ticket::Request>(Side::C2S, "buy_twist_ticket", MessagePart::Request);
    auto& buy_twist_ticket_response =
        makeMessage<buy_twist_ticket::Answer>(Side::C2S, "buy_twist_ticket", MessagePart::Response);
    auto& get_shop_data_request =
        makeMessage<get_shop_data::Request>(Side::C2S, "get_shop_data", MessagePart::Request);
    auto& get_shop_data_response =
        makeMessage<get_shop_data::Answer>(Side::C2S, "get_shop_data", MessagePart::Response);
    auto& shop_buy_request = makeMessage<shop_buy::Request>(Side::C2S, "shop_buy", MessagePart::Request);
    auto& shop_buy_response = makeMessage<shop_buy::Answer>(Side::C2S, "shop_buy", MessagePart::Response);
    auto& get_market_data_request =
        makeMessage<get_market_data::Request>(Side::C2S, "get_market_data", MessagePart::Request);
    auto& get_market_data_response =
        makeMessage<get_market_data::Answer>(Side::C2S, "get_market_data", MessagePart::Response);
    auto& market_buy_request =
        makeMessage<market_buy::Request>(Side::C2S, "market_buy", MessagePart::Request);
    auto& market_buy_response =
        makeMessage<market_buy::Answer>(Side::C2S, "market_buy", MessagePart::Response);
    auto& get_market_refresh_time_request =
        makeMessage<get_market_refresh_time::Request>(Side::C2S, "get_market_refresh_time", MessagePart::Request);
    auto& get_market_refresh_time_response =
        makeMessage<get_market_refresh_time::Answer>(Side::C2S, "get_market_refresh_time", MessagePart::Response);
    auto& refresh_market_request =
        makeMessage<refresh_market::Request>(Side::C2S, "refresh_market", MessagePart::Request);
    auto& refresh_market_response =
        makeMessage<refresh_market::Answer>(Side::C2S, "refresh_market", MessagePart::Response);
    makeMessage<get_daily_midas_times::Request>(Side::C2S, "get_daily_midas_times", MessagePart::Request);
    auto& get_daily_midas_times_response =
        makeMessage<get_daily_midas_times::Answer>(Side::C2S, "get_daily_midas_times", MessagePart::Response);
    makeMessage<hand_of_midas::Request>(Side::C2S, "hand_of_midas", MessagePart::Request);
    auto& hand_of_midas_response =
        makeMessage<hand_of_midas::Answer>(Side::C2S, "hand_of_midas", MessagePart::Response);
    auto& get_recharge_info_request =
        makeMessage<get_recharge_info::Request>(Side::C2S, "get_recharge_info", MessagePart::Request);
    auto& get_recharge_info_response =
        makeMessage<get_recharge_info::Answer>(Side::C2S, "get_recharge_info", MessagePart::Response);
    auto& get_recharge_request =
        makeMessage<get_recharge::Request>(Side::C2S, "get_recharge", MessagePart::Request);
    auto& get_recharge_response =
        makeMessage<get_recharge::Answer>(Side::C2S, "get_recharge", MessagePart::Response);
    auto& get_account_info_request =
        makeMessage<get_account_info::Request>(Side::C2S, "get_account_info", MessagePart::Request);
    auto& get_account_info_response =
        makeMessage<get_account_info::Answer>(Side::C2S, "get_account_info", MessagePart::Response);
    makeMessage<get_lab_info::Request>(Side::C2S, "get_lab_info", MessagePart::Request);
    auto& get_lab_info_response =
        makeMessage<get_lab_info::Answer>(Side::C2S, "get_lab_info", MessagePart::Response);
    auto& start_lab_levelup_request =
        makeMessage<start_lab_levelup::Request>(Side::C2S, "start_lab_levelup", MessagePart::Request);
    auto& start_lab_levelup_response =
        makeMessage<start_lab_levelup::Answer>(Side::C2S, "start_lab_levelup", MessagePart::Response);
    auto& check_lab_levelup_complete_request =
        makeMessage<check_lab_levelup_complete::Request>(Side::C2S, "check_lab_levelup_complete", MessagePart::Request);
    auto& check_lab_levelup_complete_response =
        makeMessage<check_lab_levelup_complete::Answer>(Side::C2S, "check_lab_levelup_complete", MessagePart::Response);
    auto& quick_complete_lab_levelup_request =
        makeMessage<quick_complete_lab_levelup::Request>(Side::C2S, "quick_complete_lab_levelup", MessagePart::Request);
    auto& quick_complete_lab_levelup_response =
        makeMessage<quick_complete_lab_levelup::Answer>(Side::C2S, "quick_complete_lab_levelup", MessagePart::Response);
    makeMessage<harvest_gold_lab::Request>(Side::C2S, "harvest_gold_lab", MessagePart::Request);
    auto& harvest_gold_lab_response =
        makeMessage<harvest_gold_lab::Answer>(Side::C2S, "harvest_gold_lab", MessagePart::Response);
    makeMessage<get_gold_lab_info::Request>(Side::C2S, "get_gold_lab_info", MessagePart::Request);
    auto& get_gold_lab_info_response =
        makeMessage<get_gold_lab_info::Answer>(Side::C2S, "get_gold_lab_info", MessagePart::Response);
    makeMessage<get_compound_lab_info::Request>(Side::C2S, "get_compound_lab_info", MessagePart::Request);
    auto& get_compound_lab_info_response =
        makeMessage<get_compound_lab_info::Answer>(Side::C2S, "get_compound_lab_info", MessagePart::Response);
    auto& start_crystal_compound_request =
        makeMessage<start_crystal_compound::Request>(Side::C2S, "start_crystal_compound", MessagePart::Request);
    auto& start_crystal_compound_response =
        makeMessage<start_crystal_compound::Answer>(Side::C2S, "start_crystal_compound", MessagePart::Response);
    makeMessage<harvest_crystal_compound::Request>(Side::C2S, "harvest_crystal_compound", MessagePart::Request);
    auto& harvest_crystal_compound_response =
        makeMessage<harvest_crystal_compound::Answer>(Side::C2S, "harvest_crystal_compound", MessagePart::Response);
    makeMessage<quick_harvest_crystal_compound::Request>(Side::C2S, "quick_harvest_crystal_compound", MessagePart::Request);
    auto& quick_harvest_crystal_compound_response =
        makeMessage<quick_harvest_crystal_compound::Answer>(Side::C2S, "quick_harvest_crystal_compound", MessagePart::Response);
    makeMessage<get_arena_battle_array::Request>(Side::C2S, "get_arena_battle_array", MessagePart::Request);
    auto& get_arena_battle_array_response =
        makeMessage<get_arena_battle_array::Answer>(Side::C2S, "get_arena_battle_array", MessagePart::Response);
    makeMessage<get_player_arena_data::Request>(Side::C2S, "get_player_arena_data", MessagePart::Request);
    auto& get_player_arena_data_response =
        makeMessage<get_player_arena_data::Answer>(Side::C2S, "get_player_arena_data", MessagePart::Response);
    makeMessage<get_enemy_arena_data::Request>(Side::C2S, "get_enemy_arena_data", MessagePart::Request);
    auto& get_enemy_arena_data_response =
        makeMessage<get_enemy_arena_data::Answer>(Side::C2S, "get_enemy_arena_data", MessagePart::Response);
    makeMessage<get_arena_daily_times::Request>(Side::C2S, "get_arena_daily_times", MessagePart::Request);
    auto& get_arena_daily_times_response =
        makeMessage<get_arena_daily_times::Answer>(Side::C2S, "get_arena_daily_times", MessagePart::Response);
    auto& set_arena_battle_array_request =
        makeMessage<set_arena_battle_array::Request>(Side::C2S, "set_arena_battle_array", MessagePart::Request);
    auto& set_arena_battle_array_response =
        makeMessage<set_arena_battle_array::Answer>(Side::C2S, "set_arena_battle_array", MessagePart::Response);
    auto& start_fight_with_player_request =
        makeMessage<start_fight_with_player::Request>(Side::C2S, "start_fight_with_player", MessagePart::Request);
    auto& start_fight_with_player_response =
        makeMessage<start_fight_with_player::Answer>(Side::C2S, "start_fight_with_player", MessagePart::Response);
    auto& fight_with_player_result_request =
        makeMessage<fight_with_player_result::Request>(Side::C2S, "fight_with_player_result", MessagePart::Request);
    auto& fight_with_player_result_response =
        makeMessage<fight_with_player_result::Answer>(Side::C2S, "fight_with_player_result", MessagePart::Response);
    makeMessage<arena_clear_time::Request>(Side::C2S, "arena_clear_time", MessagePart::Request);
    auto& arena_clear_time_response =
        makeMessage<arena_clear_time::Answer>(Side::C2S, "arena_clear_time", MessagePart::Response);
    makeMessage<arena_buy_times::Request>(Side::C2S, "arena_buy_times", MessagePart::Request);
    auto& arena_buy_times_response =
        makeMessage<arena_buy_times::Answer>(Side::C2S, "arena_buy_times", MessagePart::Response);
    auto& get_rank_data_request =
        makeMessage<get_rank_data::Request>(Side::C2S, "get_rank_data", MessagePart::Request);
    auto& get_rank_data_response =
        makeMessage<get_rank_data::Answer>(Side::C2S, "get_rank_data", MessagePart::Response);
    makeMessage<get_player_rank::Request>(Side::C2S, "get_player_rank", MessagePart::Request);
    auto& get_player_rank_response =
        makeMessage<get_player_rank::Answer>(Side::C2S, "get_player_rank", MessagePart::Response);
    auto& get_notice_info_request =
        makeMessage<get_notice_info::Request>(Side::C2S, "get_notice_info", MessagePart::Request);
    auto& get_notice_info_response =
        makeMessage<get_notice_info::Answer>(Side::C2S, "get_notice_info", MessagePart::Response);
    makeMessage<get_mail_data::Request>(Side::C2S, "get_mail_data", MessagePart::Request);
    auto& get_mail_data_response =
        makeMessage<get_mail_data::Answer>(Side::C2S, "get_mail_data", MessagePart::Response);
    auto& read_mail_request = makeMessage<read_mail::Request>(Side::C2S, "read_mail", MessagePart::Request);
    auto& read_mail_response = makeMessage<read_mail::Answer>(Side::C2S, "read_mail", MessagePart::Response);
    auto& get_tasks_request = makeMessage<get_tasks::Request>(Side::C2S, "get_tasks", MessagePart::Request);
    auto& get_tasks_response = makeMessage<get_tasks::Answer>(Side::C2S, "get_tasks", MessagePart::Response);
    auto& get_task_reward_request =
        makeMessage<get_task_reward::Request>(Side::C2S, "get_task_reward", MessagePart::Request);
    auto& get_task_reward_response =
        makeMessage<get_task_reward::Answer>(Side::C2S, "get_task_reward", MessagePart::Response);
    makeMessage<get_sign_time::Request>(Side::C2S, "get_sign_time", MessagePart::Request);
    auto& get_sign_time_response =
        makeMessage<get_sign_time::Answer>(Side::C2S, "get_sign_time", MessagePart::Response);
    auto& get_sign_awards_request =
        makeMessage<get_sign_awards::Request>(Side::C2S, "get_sign_awards", MessagePart::Request);
    auto& get_sign_awards_response =
        makeMessage<get_sign_awards::Answer>(Side::C2S, "get_sign_awards", MessagePart::Response);
    auto& get_activity_info_request =
        makeMessage<get_activity_info::Request>(Side::C2S, "get_activity_info", MessagePart::Request);
    auto& get_activity_info_response =
        makeMessage<get_activity_info::Answer>(Side::C2S, "get_activity_info", MessagePart::Response);
    auto& get_activity_drop_request =
        makeMessage<get_activity_drop::Request>(Side::C2S, "get_activity_drop", MessagePart::Request);
    auto& get_activity_drop_response =
        makeMessage<get_activity_drop::Answer>(Side::C2S, "get_activity_drop", MessagePart::Response);
    makeMessage<get_gameshare_times::Request>(Side::C2S, "get_gameshare_times", MessagePart::Request);
    auto& get_gameshare_times_response =
        makeMessage<get_gameshare_times::Answer>(Side::C2S, "get_gameshare_times", MessagePart::Response);
    auto& use_certificate_code_request =
        makeMessage<use_certificate_code::Request>(Side::C2S, "use_certificate_code", MessagePart::Request);
    auto& use_certificate_code_response =
        makeMessage<use_certificate_code::Answer>(Side::C2S, "use_certificate_code", MessagePart::Response);
    auto& set_nickname_request =
        makeMessage<set_nickname::Request>(Side::C2S, "set_nickname", MessagePart::Request);
    auto& set_nickname_response =
        makeMessage<set_nickname::Answer>(Side::C2S, "set_nickname", MessagePart::Response);
    auto& chat_request = makeMessage<chat::Request>(Side::C2S, "chat", MessagePart::Request);
    auto& chat_response = makeMessage<chat::Answer>(Side::C2S, "chat", MessagePart::Response);
    makeMessage<push::heartbeat::Request>(Side::S2C, "heartbeat", MessagePart::Request);
    auto& push_heartbeat_response =
        makeMessage<push::heartbeat::Answer>(Side::S2C, "heartbeat", MessagePart::Response);
    auto& push_chatting_request =
        makeMessage<push::chatting::Request>(Side::S2C, "chatting", MessagePart::Request);
    auto& push_alert_main_request =
        makeMessage<push::alert_main::Request>(Side::S2C, "alert_main", MessagePart::Request);
    auto& push_offline_alert_request =
        makeMessage<push::offline_alert::Request>(Side::S2C, "offline_alert", MessagePart::Request);
    auto& push_logout_order_request =
        makeMessage<push::logout_order::Request>(Side::S2C, "logout_order", MessagePart::Request);
    itemids_binding
        .field<&itemids::itemid>("itemid");
    sub_attrs_binding
        .field<&sub_attrs::defence>("defence")
        .field<&sub_attrs::dodge>("dodge")
        .field<&sub_attrs::strike>("strike")
        .field<&sub_attrs::critical>("critical")
        .field<&sub_attrs::spellpower>("spellpower")
        .field<&sub_attrs::ex_attack_point>("ex_attack_point")
        .field<&sub_attrs::ex_defence_point>("ex_defence_point");
    component_attr_binding
        .field<&component_attr::effect>("effect")
        .field<&component_attr::extra>("extra")
        .field<&component_attr::sub_attr>("sub_attr", binding<sub_attrs>())
        .field<&component_attr::lock>("lock");
    server_item_binding
        .field<&server_item::itemid>("itemid")
        .field<&server_item::itemtype>("itemtype")
        .field<&server_item::itemcount>("itemcount")
        .field<&server_item::component_attrs>("component_attrs", binding<component_attr>());
    formation_entry_binding
        .field<&formation_entry::pos>("pos")
        .field<&formation_entry::fight_girl>("fight_girl")
        .field<&formation_entry::first_assist>("first_assist")
        .field<&formation_entry::second_assist>("second_assist");
    levelmode_entry_binding
        .field<&levelmode_entry::level>("level")
        .field<&levelmode_entry::curlevel>("curlevel")
        .field<&levelmode_entry::status>("status")
        .field<&levelmode_entry::unlock_level>("unlock_level");
    levelmode_binding
        .field<&levelmode::easy>("easy", binding<levelmode_entry>())
        .field<&levelmode::normal>("normal", binding<levelmode_entry>())
        .field<&levelmode::hard>("hard", binding<levelmode_entry>())
        .field<&levelmode::nightmare>("nightmare", binding<levelmode_entry>())
        .field<&levelmode::hell>("hell", binding<levelmode_entry>());
    element_values_binding
        .field<&element_values::wind>("wind")
        .field<&element_values::fire>("fire")
        .field<&element_values::water>("water")
        .field<&element_values::light>("light")
        .field<&element_values::dark>("dark");
    element_lists_binding
        .field<&element_lists::wind>("wind")
        .field<&element_lists::fire>("fire")
        .field<&element_lists::water>("water")
        .field<&element_lists::light>("light")
        .field<&element_lists::dark>("dark");
    soul_component_binding
        .field<&soul_component::pos>("pos")
        .field<&soul_component::id>("id")
        .field<&soul_component::component_attr>("component_attr", binding<component_attr>());
    soul_info_binding
        .field<&soul_info::soulid>("soulid")
        .field<&soul_info::contract>("contract")
        .field<&soul_info::soul_clothes>("soul_clothes", binding<element_values>())
        .field<&soul_info::soul_dress>("soul_dress", binding<element_lists>())
        .field<&soul_info::soul_config>("soul_config", binding<element_values>())
        .field<&soul_info::soul_wear>("soul_wear")
        .field<&soul_info::favorlevel>("favorlevel")
        .field<&soul_info::favordegree>("favordegree")
        .field<&soul_info::component>("component", binding<soul_component>());
    player_basic_binding
        .field<&player_basic::playerid>("playerid")
        .field<&player_basic::gold>("gold")
        .field<&player_basic::diamond>("diamond")
        .field<&player_basic::honor>("honor")
        .field<&player_basic::exp>("exp")
        .field<&player_basic::grade>("grade")
        .field<&player_basic::class_>("class")
        .field<&player_basic::level>("level")
        .field<&player_basic::cur_stayin_level>("cur_stayin_level")
        .field<&player_basic::cur_stayin_mode>("cur_stayin_mode")
        .field<&player_basic::cursoul>("cursoul", binding<formation_entry>())
        .field<&player_basic::nickname>("nickname")
        .field<&player_basic::head_sculpture>("head_sculpture")
        .field<&player_basic::component_count>("component_count")
        .field<&player_basic::component_limit>("component_limit")
        .field<&player_basic::component_smeltnum>("component_smeltnum")
        .field<&player_basic::last_login_time>("last_login_time")
        .field<&player_basic::create_time>("create_time");
    core_entry_binding
        .field<&core_entry::coreorder>("coreorder")
        .field<&core_entry::coreid>("coreid")
        .field<&core_entry::unlocked>("unlocked")
        .field<&core_entry::extra>("extra");
    gift_limit_entry_binding
        .field<&gift_limit_entry::soulid>("soulid")
        .field<&gift_limit_entry::limit>("limit");
    helpgirl_info_binding
        .field<&helpgirl_info::helpgirltype>("helpgirltype")
        .field<&helpgirl_info::id>("id")
        .field<&helpgirl_info::attr>("attr")
        .field<&helpgirl_info::status>("status")
        .field<&helpgirl_info::exp>("exp")
        .field<&helpgirl_info::grade>("grade");
    notice_entry_binding
        .field<&notice_entry::id>("id")
        .field<&notice_entry::noticetype>("noticetype")
        .field<&notice_entry::title>("title")
        .field<&notice_entry::time>("time");
    class_condition_binding
        .field<&class_condition::taskid>("taskid")
        .field<&class_condition::finished>("finished")
        .field<&class_condition::need>("need")
        .field<&class_condition::percent>("percent");
    stage_progress_binding
        .field<&stage_progress::result>("result")
        .field<&stage_progress::level>("level")
        .field<&stage_progress::mode>("mode", binding<levelmode>())
        .field<&stage_progress::curlevel>("curlevel")
        .field<&stage_progress::curmode>("curmode");
    core_slot_binding
        .field<&core_slot::coreorder>("coreorder")
        .field<&core_slot::coreid>("coreid")
        .field<&core_slot::extra>("extra");
    core_locked_binding
        .field<&core_locked::coreorder>("coreorder")
        .field<&core_locked::coreid>("coreid");
    core_material_binding
        .field<&core_material::dropid>("dropid")
        .field<&core_material::dropNum>("dropNum");
    assist_growth_binding
        .field<&assist_growth::helpgirltype>("helpgirltype")
        .field<&assist_growth::status>("status")
        .field<&assist_growth::exp>("exp")
        .field<&assist_growth::grade>("grade");
    drop_item_binding
        .field<&drop_item::dropid>("dropid")
        .field<&drop_item::dropNum>("dropNum");
    assist_job_binding
        .field<&assist_job::order>("order")
        .field<&assist_job::id>("id")
        .field<&assist_job::status>("status")
        .field<&assist_job::time>("time")
        .field<&assist_job::worktbl>("worktbl");
    drop_entry_binding
        .field<&drop_entry::dropid>("dropid")
        .field<&drop_entry::dropNum>("dropNum");
    strengthened_component_binding
        .field<&strengthened_component::extra>("extra")
        .field<&strengthened_component::sub_attr>("sub_attr", binding<sub_attrs>());
    smelt_entry_binding
        .field<&smelt_entry::pos>("pos")
        .field<&smelt_entry::itemid>("itemid")
        .field<&smelt_entry::order>("order");
    smelt_award_binding
        .field<&smelt_award::smeltnum>("smeltnum")
        .field<&smelt_award::itemid>("itemid")
        .field<&smelt_award::order>("order");
    adventure_mode_binding
        .field<&adventure_mode::level>("level")
        .field<&adventure_mode::roblevel>("roblevel")
        .field<&adventure_mode::status>("status")
        .field<&adventure_mode::id>("id");
    twist_status_binding
        .field<&twist_status::status>("status");
    drop_record_binding
        .field<&drop_record::dropid>("dropid")
        .field<&drop_record::dropNum>("dropNum");
    shop_good_binding
        .field<&shop_good::shopid>("shopid")
        .field<&shop_good::pos>("pos")
        .field<&shop_good::itemtype>("itemtype")
        .field<&shop_good::item_number>("item_number")
        .field<&shop_good::buy_limit>("buy_limit")
        .field<&shop_good::have_bought>("have_bought")
        .field<&shop_good::tag>("tag");
    market_good_binding
        .field<&market_good::shopid>("shopid")
        .field<&market_good::pos>("pos")
        .field<&market_good::itemtype>("itemtype")
        .field<&market_good::item_number>("item_number")
        .field<&market_good::discount>("discount")
        .field<&market_good::soldbydiamond>("soldbydiamond")
        .field<&market_good::have_bought>("have_bought")
        .field<&market_good::tag>("tag");
    recharge_status_binding
        .field<&recharge_status::id>("id")
        .field<&recharge_status::time>("time")
        .field<&recharge_status::remain>("remain");
    lab_room_binding
        .field<&lab_room::status>("status")
        .field<&lab_room::level>("level");
    lab_material_binding
        .field<&lab_material::dropid>("dropid")
        .field<&lab_material::dropNum>("dropNum");
    compound_info_binding
        .field<&compound_info::status>("status")
        .field<&compound_info::remain_time>("remain_time")
        .field<&compound_info::consume_crystal>("consume_crystal")
        .field<&compound_info::consume_scroll>("consume_scroll")
        .field<&compound_info::compound_crystal>("compound_crystal");
    arena_entry_binding
        .field<&arena_entry::pos>("pos")
        .field<&arena_entry::fight_girl>("fight_girl")
        .field<&arena_entry::first_assist>("first_assist")
        .field<&arena_entry::second_assist>("second_assist")
        .field<&arena_entry::soul_wear>("soul_wear")
        .field<&arena_entry::soul_dress>("soul_dress")
        .field<&arena_entry::soul_clothes>("soul_clothes", binding<element_values>())
        .field<&arena_entry::component>("component", binding<soul_component>());
    arena_basic_model_binding
        .field<&arena_basic_model::science_point>("science_point");
    arena_record_binding
        .field<&arena_record::playerid>("playerid")
        .field<&arena_record::rank>("rank")
        .field<&arena_record::fight_power>("fight_power")
        .field<&arena_record::nickname>("nickname")
        .field<&arena_record::level>("level")
        .field<&arena_record::head_sculpture>("head_sculpture")
        .field<&arena_record::bg>("bg")
        .field<&arena_record::basic_model>("basic_model", binding<arena_basic_model>())
        .field<&arena_record::battle_array>("battle_array", binding<arena_entry>());
    rank_row_binding
        .field<&rank_row::head_sculpture>("head_sculpture")
        .field<&rank_row::name>("name")
        .field<&rank_row::level>("level")
        .field<&rank_row::rank>("rank");
    mail_entry_binding
        .field<&mail_entry::mailid>("mailid")
        .field<&mail_entry::mailtitle>("mailtitle")
        .field<&mail_entry::remain>("remain")
        .field<&mail_entry::info>("info")
        .field<&mail_entry::target>("target")
        .field<&mail_entry::gold>("gold")
        .field<&mail_entry::diamond>("diamond")
        .field<&mail_entry::honor>("honor")
        .field<&mail_entry::items>("items", binding<drop_entry>())
        .field<&mail_entry::send_time>("send_time");
    task_entry_binding
        .field<&task_entry::taskid>("taskid")
        .field<&task_entry::percent>("percent")
        .field<&task_entry::finished>("finished")
        .field<&task_entry::need>("need");
    handshake_request
        .field<&handshake::Request::msg>("msg")
        .field<&handshake::Request::type>("type")
        .field<&handshake::Request::token>("token");
    handshake_response
        .field<&handshake::Answer::result>("result")
        .field<&handshake::Answer::msg>("msg");
    get_player_basic_request
        .field<&get_player_basic::Request::playerid>("playerid");
    get_player_basic_response
        .field<&get_player_basic::Answer::result>("result")
        .field<&get_player_basic::Answer::data>("data", binding<player_basic>());
    get_player_core_response
        .field<&get_player_core::Answer::result>("result")
        .field<&get_player_core::Answer::cores>("cores", binding<core_entry>());
    get_player_soul_response
        .field<&get_player_soul::Answer::result>("result")
        .field<&get_player_soul::Answer::souls>("souls", binding<soul_info>());
    get_favor_gift_limit_response
        .field<&get_favor_gift_limit::Answer::result>("result")
        .field<&get_favor_gift_limit::Answer::gift_limit>("gift_limit", binding<gift_limit_entry>());
    get_player_items_response
        .field<&get_player_items::Answer::result>("result")
        .field<&get_player_items::Answer::items>("items", binding<server_item>());
    get_player_helpgirl_response
        .field<&get_player_helpgirl::Answer::result>("result")
        .field<&get_player_helpgirl::Answer::helpgirl>("helpgirl", binding<helpgirl_info>());
    get_player_levelmode_response
        .field<&get_player_levelmode::Answer::result>("result")
        .field<&get_player_levelmode::Answer::mode>("mode", binding<levelmode>());
    get_guide_step_response
        .field<&get_guide_step::Answer::result>("result")
        .field<&get_guide_step::Answer::step>("step");
    get_server_time_response
        .field<&get_server_time::Answer::result>("result")
        .field<&get_server_time::Answer::time>("time");
    check_system_alert_response
        .field<&check_system_alert::Answer::result>("result")
        .field<&check_system_alert::Answer::alert_system>("alert_system");
    change_soul_wear_request
        .field<&change_soul_wear::Request::soulid>("soulid")
        .field<&change_soul_wear::Request::clothes>("clothes");
    change_soul_wear_response
        .field<&change_soul_wear::Answer::result>("result");
    change_soul_config_request
        .field<&change_soul_config::Request::soulid>("soulid")
        .field<&change_soul_config::Request::clothes>("clothes")
        .field<&change_soul_config::Request::dress>("dress");
    change_soul_config_response
        .field<&change_soul_config::Answer::result>("result")
        .field<&change_soul_config::Answer::favor>("favor")
        .field<&change_soul_config::Answer::favorlevel>("favorlevel")
        .field<&change_soul_config::Answer::favordegree>("favordegree");
    set_battlearray_request
        .field<&set_battlearray::Request::battlearray>("battlearray", binding<formation_entry>());
    set_battlearray_response
        .field<&set_battlearray::Answer::result>("result")
        .field<&set_battlearray::Answer::cursoul>("cursoul", binding<formation_entry>())
        .field<&set_battlearray::Answer::errpos>("errpos")
        .field<&set_battlearray::Answer::errmsg>("errmsg");
    set_guide_step_request
        .field<&set_guide_step::Request::step>("step");
    pass_level_request
        .field<&pass_level::Request::mode>("mode")
        .field<&pass_level::Request::level>("level")
        .field<&pass_level::Request::monster>("monster");
    pass_level_response
        .field<&pass_level::Answer::result>("result")
        .field<&pass_level::Answer::gold>("gold")
        .field<&pass_level::Answer::diamond>("diamond")
        .field<&pass_level::Answer::items>("items", binding<server_item>())
        .field<&pass_level::Answer::exp>("exp")
        .field<&pass_level::Answer::grade>("grade");
    pass_boss_level_request
        .field<&pass_boss_level::Request::mode>("mode")
        .field<&pass_boss_level::Request::level>("level")
        .field<&pass_boss_level::Request::token>("token");
    pass_boss_level_response
        .field<&pass_boss_level::Answer::result>("result")
        .field<&pass_boss_level::Answer::gold>("gold")
        .field<&pass_boss_level::Answer::diamond>("diamond")
        .field<&pass_boss_level::Answer::items>("items", binding<server_item>())
        .field<&pass_boss_level::Answer::exp>("exp")
        .field<&pass_boss_level::Answer::grade>("grade")
        .field<&pass_boss_level::Answer::level>("level")
        .field<&pass_boss_level::Answer::mode>("mode", binding<levelmode>())
        .field<&pass_boss_level::Answer::curlevel>("curlevel")
        .field<&pass_boss_level::Answer::curmode>("curmode");
    unlock_next_chapter_request
        .field<&unlock_next_chapter::Request::mode>("mode")
        .field<&unlock_next_chapter::Request::level>("level");
    select_curmode_request
        .field<&select_curmode::Request::mode>("mode");
    get_quick_pass_used_time_response
        .field<&get_quick_pass_used_time::Answer::times>("times");
    quick_pass_level_response
        .field<&quick_pass_level::Answer::result>("result")
        .field<&quick_pass_level::Answer::fightcount>("fightcount")
        .field<&quick_pass_level::Answer::diecount>("diecount")
        .field<&quick_pass_level::Answer::gold>("gold")
        .field<&quick_pass_level::Answer::diamond>("diamond")
        .field<&quick_pass_level::Answer::costdiamond>("costdiamond")
        .field<&quick_pass_level::Answer::items>("items", binding<server_item>())
        .field<&quick_pass_level::Answer::exp>("exp")
        .field<&quick_pass_level::Answer::grade>("grade")
        .field<&quick_pass_level::Answer::gainexp>("gainexp");
    pass_offline_response
        .field<&pass_offline::Answer::result>("result")
        .field<&pass_offline::Answer::offlinetime>("offlinetime")
        .field<&pass_offline::Answer::fightcount>("fightcount")
        .field<&pass_offline::Answer::diecount>("diecount")
        .field<&pass_offline::Answer::gold>("gold")
        .field<&pass_offline::Answer::items>("items", binding<server_item>())
        .field<&pass_offline::Answer::exp>("exp")
        .field<&pass_offline::Answer::grade>("grade")
        .field<&pass_offline::Answer::gainexp>("gainexp");
    player_update_class_response
        .field<&player_update_class::Answer::result>("result")
        .field<&player_update_class::Answer::class_>("class")
        .field<&player_update_class::Answer::items>("items", binding<server_item>())
        .field<&player_update_class::Answer::exp>("exp")
        .field<&player_update_class::Answer::grade>("grade")
        .field<&player_update_class::Answer::errmsg>("errmsg");
    get_class_info_response
        .field<&get_class_info::Answer::result>("result")
        .field<&get_class_info::Answer::update_conditions>("update_conditions", binding<class_condition>())
        .field<&get_class_info::Answer::drop>("drop");
    register_zembra_player_request
        .field<&register_zembra_player::Request::token>("token");
    register_zembra_player_response
        .field<&register_zembra_player::Answer::result>("result")
        .field<&register_zembra_player::Answer::userid>("userid");
    login_zembra_player_request
        .field<&login_zembra_player::Request::token>("token");
    login_zembra_player_response
        .field<&login_zembra_player::Answer::result>("result")
        .field<&login_zembra_player::Answer::userid>("userid")
        .field<&login_zembra_player::Answer::playername>("playername");
    verify_smscode_request
        .field<&verify_smscode::Request::verifytype>("verifytype")
        .field<&verify_smscode::Request::phone>("phone")
        .field<&verify_smscode::Request::verifycode>("verifycode")
        .field<&verify_smscode::Request::token>("token")
        .field<&verify_smscode::Request::password>("password");
    verify_smscode_response
        .field<&verify_smscode::Answer::result>("result")
        .field<&verify_smscode::Answer::token>("token");
    create_new_player_request
        .field<&create_new_player::Request::nickname>("nickname");
    create_new_player_response
        .field<&create_new_player::Answer::result>("result")
        .field<&create_new_player::Answer::playerid>("playerid");
    player_login_request
        .field<&player_login::Request::token>("token");
    player_login_response
        .field<&player_login::Answer::result>("result")
        .field<&player_login::Answer::playerid>("playerid")
        .field<&player_login::Answer::errmsg>("errmsg");
    guest_login_request
        .field<&guest_login::Request::playerid>("playerid");
    guest_login_response
        .field<&guest_login::Answer::result>("result")
        .field<&guest_login::Answer::playerid>("playerid")
        .field<&guest_login::Answer::errmsg>("errmsg");
    check_account_bind_request
        .field<&check_account_bind::Request::playername>("playername");
    check_account_bind_response
        .field<&check_account_bind::Answer::result>("result");
    check_phone_number_request
        .field<&check_phone_number::Request::phone>("phone");
    check_phone_number_response
        .field<&check_phone_number::Answer::result>("result");
    get_notice_id_response
        .field<&get_notice_id::Answer::result>("result")
        .field<&get_notice_id::Answer::notice_tbl>("notice_tbl", binding<notice_entry>());
    unlock_core_request
        .field<&unlock_core::Request::coreorder>("coreorder");
    unlock_core_response
        .field<&unlock_core::Answer::result>("result")
        .field<&unlock_core::Answer::core>("core", binding<core_slot>())
        .field<&unlock_core::Answer::newcore>("newcore", binding<core_locked>());
    strengthen_core_request
        .field<&strengthen_core::Request::gold>("gold")
        .field<&strengthen_core::Request::coreorder>("coreorder")
        .field<&strengthen_core::Request::time>("time");
    strengthen_core_response
        .field<&strengthen_core::Answer::result>("result")
        .field<&strengthen_core::Answer::extra>("extra");
    upgrade_core_request
        .field<&upgrade_core::Request::gold>("gold")
        .field<&upgrade_core::Request::consume_item>("consume_item", binding<core_material>())
        .field<&upgrade_core::Request::coreorder>("coreorder");
    upgrade_core_response
        .field<&upgrade_core::Answer::result>("result")
        .field<&upgrade_core::Answer::core>("core", binding<core_slot>());
    compound_helpgirl_request
        .field<&compound_helpgirl::Request::helpgirltype>("helpgirltype")
        .field<&compound_helpgirl::Request::id>("id");
    compound_helpgirl_response
        .field<&compound_helpgirl::Answer::result>("result")
        .field<&compound_helpgirl::Answer::helpgirl>("helpgirl", binding<helpgirl_info>())
        .field<&compound_helpgirl::Answer::count>("count");
    update_helpgirl_request
        .field<&update_helpgirl::Request::helpgirltype>("helpgirltype");
    update_helpgirl_response
        .field<&update_helpgirl::Answer::result>("result")
        .field<&update_helpgirl::Answer::id>("id")
        .field<&update_helpgirl::Answer::count>("count");
    feed_assist_request
        .field<&feed_assist::Request::helpgirltype>("helpgirltype")
        .field<&feed_assist::Request::list>("list", binding<drop_item>());
    feed_assist_response
        .field<&feed_assist::Answer::result>("result")
        .field<&feed_assist::Answer::helpgirl>("helpgirl", binding<assist_growth>());
    get_assist_adventure_list_response
        .field<&get_assist_adventure_list::Answer::adventurelist>("adventurelist", binding<assist_job>())
        .field<&get_assist_adventure_list::Answer::refreshtime>("refreshtime");
    refresh_assist_adventure_list_response
        .field<&refresh_assist_adventure_list::Answer::result>("result")
        .field<&refresh_assist_adventure_list::Answer::adventurelist>("adventurelist", binding<assist_job>())
        .field<&refresh_assist_adventure_list::Answer::diamond>("diamond");
    get_assist_adventure_refresh_time_response
        .field<&get_assist_adventure_refresh_time::Answer::result>("result")
        .field<&get_assist_adventure_refresh_time::Answer::time>("time");
    start_assist_adventure_request
        .field<&start_assist_adventure::Request::order>("order")
        .field<&start_assist_adventure::Request::ad_id>("ad_id")
        .field<&start_assist_adventure::Request::helpgirls>("helpgirls");
    start_assist_adventure_response
        .field<&start_assist_adventure::Answer::result>("result")
        .field<&start_assist_adventure::Answer::time>("time");
    get_assist_adventure_awards_request
        .field<&get_assist_adventure_awards::Request::order>("order");
    get_assist_adventure_awards_response
        .field<&get_assist_adventure_awards::Answer::result>("result")
        .field<&get_assist_adventure_awards::Answer::gold>("gold")
        .field<&get_assist_adventure_awards::Answer::items>("items", binding<server_item>())
        .field<&get_assist_adventure_awards::Answer::helpgirls>("helpgirls", binding<assist_growth>());
    quick_get_assist_adventure_awards_request
        .field<&quick_get_assist_adventure_awards::Request::order>("order");
    quick_get_assist_adventure_awards_response
        .field<&quick_get_assist_adventure_awards::Answer::result>("result")
        .field<&quick_get_assist_adventure_awards::Answer::gold>("gold")
        .field<&quick_get_assist_adventure_awards::Answer::items>("items", binding<server_item>())
        .field<&quick_get_assist_adventure_awards::Answer::helpgirls>("helpgirls", binding<assist_growth>())
        .field<&quick_get_assist_adventure_awards::Answer::diamond>("diamond");
    set_sculpture_request
        .field<&set_sculpture::Request::sculpture>("sculpture");
    set_sculpture_response
        .field<&set_sculpture::Answer::result>("result");
    strengthen_component_request
        .field<&strengthen_component::Request::componentType>("componentType")
        .field<&strengthen_component::Request::soul>("soul")
        .field<&strengthen_component::Request::pos>("pos")
        .field<&strengthen_component::Request::id>("id")
        .field<&strengthen_component::Request::order>("order")
        .field<&strengthen_component::Request::consume_item>("consume_item", binding<drop_entry>());
    strengthen_component_response
        .field<&strengthen_component::Answer::result>("result")
        .field<&strengthen_component::Answer::component>("component", binding<strengthened_component>());
    smelt_component_request
        .field<&smelt_component::Request::smeltlist>("smeltlist", binding<smelt_entry>());
    smelt_component_response
        .field<&smelt_component::Answer::result>("result")
        .field<&smelt_component::Answer::items>("items", binding<server_item>())
        .field<&smelt_component::Answer::return_items>("return_items", binding<server_item>())
        .field<&smelt_component::Answer::smeltawards>("smeltawards", binding<smelt_award>())
        .field<&smelt_component::Answer::component_count>("component_count");
    set_component_request
        .field<&set_component::Request::soul>("soul")
        .field<&set_component::Request::pos>("pos")
        .field<&set_component::Request::itemid>("itemid")
        .field<&set_component::Request::order>("order");
    set_component_response
        .field<&set_component::Answer::result>("result");
    detach_component_request
        .field<&detach_component::Request::soul>("soul")
        .field<&detach_component::Request::pos>("pos");
    detach_component_response
        .field<&detach_component::Answer::result>("result");
    check_uncomplete_form_response
        .field<&check_uncomplete_form::Answer::result>("result");
    get_adventure_status_request
        .field<&get_adventure_status::Request::ad_type>("ad_type");
    get_adventure_status_response
        .field<&get_adventure_status::Answer::result>("result")
        .field<&get_adventure_status::Answer::traintime>("traintime")
        .field<&get_adventure_status::Answer::buy_time>("buy_time")
        .field<&get_adventure_status::Answer::mode>("mode", binding<adventure_mode>());
    get_adventure_drop_request
        .field<&get_adventure_drop::Request::ad_type>("ad_type")
        .field<&get_adventure_drop::Request::id>("id");
    get_adventure_drop_response
        .field<&get_adventure_drop::Answer::result>("result")
        .field<&get_adventure_drop::Answer::gold>("gold")
        .field<&get_adventure_drop::Answer::diamond>("diamond")
        .field<&get_adventure_drop::Answer::items>("items", binding<server_item>())
        .field<&get_adventure_drop::Answer::ticket>("ticket")
        .field<&get_adventure_drop::Answer::traintime>("traintime")
        .field<&get_adventure_drop::Answer::buy_time>("buy_time");
    pass_adventure_request
        .field<&pass_adventure::Request::mode>("mode")
        .field<&pass_adventure::Request::level>("level")
        .field<&pass_adventure::Request::canrob>("canrob");
    pass_adventure_response
        .field<&pass_adventure::Answer::result>("result")
        .field<&pass_adventure::Answer::gold>("gold")
        .field<&pass_adventure::Answer::diamond>("diamond")
        .field<&pass_adventure::Answer::items>("items", binding<server_item>())
        .field<&pass_adventure::Answer::ticket>("ticket");
    add_train_time_response
        .field<&add_train_time::Answer::result>("result")
        .field<&add_train_time::Answer::traintime>("traintime")
        .field<&add_train_time::Answer::diamond>("diamond");
    add_favor_degree_request
        .field<&add_favor_degree::Request::soulid>("soulid")
        .field<&add_favor_degree::Request::favor>("favor");
    add_favor_degree_response
        .field<&add_favor_degree::Answer::result>("result")
        .field<&add_favor_degree::Answer::favorlevel>("favorlevel")
        .field<&add_favor_degree::Answer::favordegree>("favordegree");
    give_favor_gift_request
        .field<&give_favor_gift::Request::soulid>("soulid")
        .field<&give_favor_gift::Request::list>("list", binding<drop_entry>());
    give_favor_gift_response
        .field<&give_favor_gift::Answer::result>("result")
        .field<&give_favor_gift::Answer::favorlevel>("favorlevel")
        .field<&give_favor_gift::Answer::favordegree>("favordegree");
    get_favor_event_response
        .field<&get_favor_event::Answer::result>("result")
        .field<&get_favor_event::Answer::event>("event");
    read_favor_event_request
        .field<&read_favor_event::Request::eventid>("eventid");
    read_favor_event_response
        .field<&read_favor_event::Answer::result>("result");
    get_bag_content_status_request
        .field<&get_bag_content_status::Request::bagtype>("bagtype");
    get_bag_content_status_response
        .field<&get_bag_content_status::Answer::result>("result")
        .field<&get_bag_content_status::Answer::content>("content");
    add_bag_content_request
        .field<&add_bag_content::Request::bagtype>("bagtype");
    add_bag_content_response
        .field<&add_bag_content::Answer::result>("result")
        .field<&add_bag_content::Answer::diamond>("diamond");
    use_gift_bag_request
        .field<&use_gift_bag::Request::itemtype>("itemtype");
    use_gift_bag_response
        .field<&use_gift_bag::Answer::result>("result")
        .field<&use_gift_bag::Answer::gold>("gold")
        .field<&use_gift_bag::Answer::diamond>("diamond")
        .field<&use_gift_bag::Answer::honor>("honor")
        .field<&use_gift_bag::Answer::items>("items", binding<server_item>());
    use_gift_bag_for_10_request
        .field<&use_gift_bag_for_10::Request::itemtype>("itemtype");
    use_gift_bag_for_10_response
        .field<&use_gift_bag_for_10::Answer::result>("result")
        .field<&use_gift_bag_for_10::Answer::gold>("gold")
        .field<&use_gift_bag_for_10::Answer::diamond>("diamond")
        .field<&use_gift_bag_for_10::Answer::honor>("honor")
        .field<&use_gift_bag_for_10::Answer::items>("items", binding<server_item>())
        .field<&use_gift_bag_for_10::Answer::count>("count");
    use_gold_bag_request
        .field<&use_gold_bag::Request::itemtype>("itemtype");
    use_gold_bag_response
        .field<&use_gold_bag::Answer::result>("result")
        .field<&use_gold_bag::Answer::gold>("gold");
    use_gold_bag_for_10_request
        .field<&use_gold_bag_for_10::Request::itemtype>("itemtype");
    use_gold_bag_for_10_response
        .field<&use_gold_bag_for_10::Answer::result>("result")
        .field<&use_gold_bag_for_10::Answer::gold>("gold")
        .field<&use_gold_bag_for_10::Answer::count>("count");
    use_strengthen_stone_bag_request
        .field<&use_strengthen_stone_bag::Request::itemtype>("itemtype");
    use_strengthen_stone_bag_response
        .field<&use_strengthen_stone_bag::Answer::result>("result")
        .field<&use_strengthen_stone_bag::Answer::stone>("stone");
    use_strengthen_stone_bag_for_10_request
        .field<&use_strengthen_stone_bag_for_10::Request::itemtype>("itemtype");
    use_strengthen_stone_bag_for_10_response
        .field<&use_strengthen_stone_bag_for_10::Answer::result>("result")
        .field<&use_strengthen_stone_bag_for_10::Answer::stone>("stone")
        .field<&use_strengthen_stone_bag_for_10::Answer::count>("count");
    lock_item_request
        .field<&lock_item::Request::locktype>("locktype")
        .field<&lock_item::Request::itemid>("itemid")
        .field<&lock_item::Request::order>("order");
    lock_item_response
        .field<&lock_item::Answer::result>("result")
        .field<&lock_item::Answer::lock>("lock");
    get_free_twist_time_response
        .field<&get_free_twist_time::Answer::result>("result")
        .field<&get_free_twist_time::Answer::freetime>("freetime");
    get_twist_status_response
        .field<&get_twist_status::Answer::result>("result")
        .field<&get_twist_status::Answer::twiststatus>("twiststatus", binding<twist_status>());
    add_twistegg_items_request
        .field<&add_twistegg_items::Request::twisttype>("twisttype");
    add_twistegg_items_response
        .field<&add_twistegg_items::Answer::result>("result")
        .field<&add_twistegg_items::Answer::item>("item", binding<server_item>())
        .field<&add_twistegg_items::Answer::dropitem>("dropitem", binding<drop_record>());
    add_twistegg_items_for_ten_request
        .field<&add_twistegg_items_for_ten::Request::twisttype>("twisttype");
    add_twistegg_items_for_ten_response
        .field<&add_twistegg_items_for_ten::Answer::result>("result")
        .field<&add_twistegg_items_for_ten::Answer::items>("items", binding<server_item>())
        .field<&add_twistegg_items_for_ten::Answer::dropitems>("dropitems", binding<drop_record>());
    buy_twist_ticket_request
        .field<&buy_twist_ticket::Request::num>("num");
    buy_twist_ticket_response
        .field<&buy_twist_ticket::Answer::result>("result")
        .field<&buy_twist_ticket::Answer::num>("num");
    get_shop_data_request
        .field<&get_shop_data::Request::shoptype>("shoptype");
    get_shop_data_response
        .field<&get_shop_data::Answer::result>("result")
        .field<&get_shop_data::Answer::shoplist>("shoplist", binding<shop_good>());
    shop_buy_request
        .field<&shop_buy::Request::shoptype>("shoptype")
        .field<&shop_buy::Request::shopid>("shopid")
        .field<&shop_buy::Request::buycount>("buycount");
    shop_buy_response
        .field<&shop_buy::Answer::result>("result")
        .field<&shop_buy::Answer::currencytype>("currencytype")
        .field<&shop_buy::Answer::cost>("cost")
        .field<&shop_buy::Answer::item>("item", binding<server_item>());
    get_market_data_request
        .field<&get_market_data::Request::markettype>("markettype");
    get_market_data_response
        .field<&get_market_data::Answer::result>("result")
        .field<&get_market_data::Answer::marketlist>("marketlist", binding<market_good>());
    market_buy_request
        .field<&market_buy::Request::markettype>("markettype")
        .field<&market_buy::Request::pos>("pos")
        .field<&market_buy::Request::buycount>("buycount");
    market_buy_response
        .field<&market_buy::Answer::result>("result")
        .field<&market_buy::Answer::diamond>("diamond")
        .field<&market_buy::Answer::gold>("gold")
        .field<&market_buy::Answer::honor>("honor")
        .field<&market_buy::Answer::smeltnum>("smeltnum")
        .field<&market_buy::Answer::item>("item", binding<server_item>());
    get_market_refresh_time_request
        .field<&get_market_refresh_time::Request::markettype>("markettype");
    get_market_refresh_time_response
        .field<&get_market_refresh_time::Answer::result>("result")
        .field<&get_market_refresh_time::Answer::time>("time");
    refresh_market_request
        .field<&refresh_market::Request::markettype>("markettype");
    refresh_market_response
        .field<&refresh_market::Answer::result>("result")
        .field<&refresh_market::Answer::diamond>("diamond");
    get_daily_midas_times_response
        .field<&get_daily_midas_times::Answer::result>("result");
    hand_of_midas_response
        .field<&hand_of_midas::Answer::result>("result")
        .field<&hand_of_midas::Answer::double_>("double")
        .field<&hand_of_midas::Answer::gold>("gold")
        .field<&hand_of_midas::Answer::diamond_consumed>("diamond_consumed")
        .field<&hand_of_midas::Answer::time>("time");
    get_recharge_info_request
        .field<&get_recharge_info::Request::client>("client");
    get_recharge_info_response
        .field<&get_recharge_info::Answer::result>("result")
        .field<&get_recharge_info::Answer::products>("products", binding<recharge_status>());
    get_recharge_request
        .field<&get_recharge::Request::id>("id")
        .field<&get_recharge::Request::orderid>("orderid")
        .field<&get_recharge::Request::client>("client")
        .field<&get_recharge::Request::formid>("formid")
        .field<&get_recharge::Request::receipt>("receipt");
    get_recharge_response
        .field<&get_recharge::Answer::result>("result")
        .field<&get_recharge::Answer::diamond>("diamond")
        .field<&get_recharge::Answer::extradiamond>("extradiamond")
        .field<&get_recharge::Answer::remain>("remain")
        .field<&get_recharge::Answer::product>("product");
    get_account_info_request
        .field<&get_account_info::Request::infotype>("infotype");
    get_account_info_response
        .field<&get_account_info::Answer::result>("result");
    get_lab_info_response
        .field<&get_lab_info::Answer::result>("result")
        .field<&get_lab_info::Answer::status>("status")
        .field<&get_lab_info::Answer::levelup_lab>("levelup_lab")
        .field<&get_lab_info::Answer::remain_time>("remain_time")
        .field<&get_lab_info::Answer::rooms>("rooms", binding<lab_room>());
    start_lab_levelup_request
        .field<&start_lab_levelup::Request::labtype>("labtype")
        .field<&start_lab_levelup::Request::consume_gold>("consume_gold")
        .field<&start_lab_levelup::Request::consume_items>("consume_items", binding<lab_material>());
    start_lab_levelup_response
        .field<&start_lab_levelup::Answer::result>("result")
        .field<&start_lab_levelup::Answer::remain_time>("remain_time");
    check_lab_levelup_complete_request
        .field<&check_lab_levelup_complete::Request::labtype>("labtype");
    check_lab_levelup_complete_response
        .field<&check_lab_levelup_complete::Answer::result>("result")
        .field<&check_lab_levelup_complete::Answer::status>("status")
        .field<&check_lab_levelup_complete::Answer::levelup_lab>("levelup_lab")
        .field<&check_lab_levelup_complete::Answer::remain_time>("remain_time")
        .field<&check_lab_levelup_complete::Answer::rooms>("rooms", binding<lab_room>());
    quick_complete_lab_levelup_request
        .field<&quick_complete_lab_levelup::Request::labtype>("labtype");
    quick_complete_lab_levelup_response
        .field<&quick_complete_lab_levelup::Answer::result>("result")
        .field<&quick_complete_lab_levelup::Answer::status>("status")
        .field<&quick_complete_lab_levelup::Answer::levelup_lab>("levelup_lab")
        .field<&quick_complete_lab_levelup::Answer::remain_time>("remain_time")
        .field<&quick_complete_lab_levelup::Answer::rooms>("rooms", binding<lab_room>())
        .field<&quick_complete_lab_levelup::Answer::diamond>("diamond");
    harvest_gold_lab_response
        .field<&harvest_gold_lab::Answer::result>("result")
        .field<&harvest_gold_lab::Answer::gold>("gold");
    get_gold_lab_info_response
        .field<&get_gold_lab_info::Answer::result>("result")
        .field<&get_gold_lab_info::Answer::gold>("gold")
        .field<&get_gold_lab_info::Answer::level>("level");
    get_compound_lab_info_response
        .field<&get_compound_lab_info::Answer::result>("result")
        .field<&get_compound_lab_info::Answer::info>("info", binding<compound_info>());
    start_crystal_compound_request
        .field<&start_crystal_compound::Request::crystal>("crystal")
        .field<&start_crystal_compound::Request::scroll>("scroll");
    start_crystal_compound_response
        .field<&start_crystal_compound::Answer::result>("result")
        .field<&start_crystal_compound::Answer::costgold>("costgold");
    harvest_crystal_compound_response
        .field<&harvest_crystal_compound::Answer::result>("result")
        .field<&harvest_crystal_compound::Answer::crystal>("crystal", binding<server_item>())
        .field<&harvest_crystal_compound::Answer::remain_time>("remain_time");
    quick_harvest_crystal_compound_response
        .field<&quick_harvest_crystal_compound::Answer::result>("result")
        .field<&quick_harvest_crystal_compound::Answer::diamond>("diamond")
        .field<&quick_harvest_crystal_compound::Answer::crystal>("crystal", binding<server_item>());
    get_arena_battle_array_response
        .field<&get_arena_battle_array::Answer::result>("result")
        .field<&get_arena_battle_array::Answer::battlearray>("battlearray", binding<formation_entry>());
    get_player_arena_data_response
        .field<&get_player_arena_data::Answer::arena_data>("arena_data", binding<arena_record>());
    get_enemy_arena_data_response
        .field<&get_enemy_arena_data::Answer::arena_data>("arena_data", binding<arena_record>());
    get_arena_daily_times_response
        .field<&get_arena_daily_times::Answer::single>("single")
        .field<&get_arena_daily_times::Answer::single_last_fight_time>("single_last_fight_time")
        .field<&get_arena_daily_times::Answer::single_times_buy_count>("single_times_buy_count");
    set_arena_battle_array_request
        .field<&set_arena_battle_array::Request::battlearray>("battlearray", binding<formation_entry>());
    set_arena_battle_array_response
        .field<&set_arena_battle_array::Answer::result>("result")
        .field<&set_arena_battle_array::Answer::errpos>("errpos")
        .field<&set_arena_battle_array::Answer::errmsg>("errmsg");
    start_fight_with_player_request
        .field<&start_fight_with_player::Request::enemyid>("enemyid");
    start_fight_with_player_response
        .field<&start_fight_with_player::Answer::result>("result");
    fight_with_player_result_request
        .field<&fight_with_player_result::Request::enemyid>("enemyid")
        .field<&fight_with_player_result::Request::result>("result")
        .field<&fight_with_player_result::Request::token>("token");
    fight_with_player_result_response
        .field<&fight_with_player_result::Answer::result>("result")
        .field<&fight_with_player_result::Answer::rank>("rank")
        .field<&fight_with_player_result::Answer::honor>("honor");
    arena_clear_time_response
        .field<&arena_clear_time::Answer::result>("result");
    arena_buy_times_response
        .field<&arena_buy_times::Answer::result>("result");
    get_rank_data_request
        .field<&get_rank_data::Request::count>("count")
        .field<&get_rank_data::Request::start>("start");
    get_rank_data_response
        .field<&get_rank_data::Answer::data>("data", binding<rank_row>());
    get_player_rank_response
        .field<&get_player_rank::Answer::fightpower>("fightpower")
        .field<&get_player_rank::Answer::rank>("rank");
    get_notice_info_request
        .field<&get_notice_info::Request::id>("id");
    get_notice_info_response
        .field<&get_notice_info::Answer::result>("result")
        .field<&get_notice_info::Answer::info>("info");
    get_mail_data_response
        .field<&get_mail_data::Answer::result>("result")
        .field<&get_mail_data::Answer::mails>("mails", binding<mail_entry>());
    read_mail_request
        .field<&read_mail::Request::mailid>("mailid");
    read_mail_response
        .field<&read_mail::Answer::result>("result")
        .field<&read_mail::Answer::gold>("gold")
        .field<&read_mail::Answer::diamond>("diamond")
        .field<&read_mail::Answer::honor>("honor")
        .field<&read_mail::Answer::items>("items", binding<server_item>())
        .field<&read_mail::Answer::mails>("mails", binding<mail_entry>());
    get_tasks_request
        .field<&get_tasks::Request::task_type>("task_type");
    get_tasks_response
        .field<&get_tasks::Answer::result>("result")
        .field<&get_tasks::Answer::tasks>("tasks", binding<task_entry>())
        .field<&get_tasks::Answer::finished>("finished");
    get_task_reward_request
        .field<&get_task_reward::Request::taskid>("taskid");
    get_task_reward_response
        .field<&get_task_reward::Answer::result>("result")
        .field<&get_task_reward::Answer::gold>("gold")
        .field<&get_task_reward::Answer::diamond>("diamond")
        .field<&get_task_reward::Answer::honor>("honor")
        .field<&get_task_reward::Answer::items>("items", binding<server_item>());
    get_sign_time_response
        .field<&get_sign_time::Answer::time>("time")
        .field<&get_sign_time::Answer::sign_limit>("sign_limit")
        .field<&get_sign_time::Answer::sign_time>("sign_time");
    get_sign_awards_request
        .field<&get_sign_awards::Request::limit>("limit")
        .field<&get_sign_awards::Request::signday>("signday")
        .field<&get_sign_awards::Request::signtime>("signtime");
    get_sign_awards_response
        .field<&get_sign_awards::Answer::result>("result")
        .field<&get_sign_awards::Answer::items>("items", binding<server_item>());
    get_activity_info_request
        .field<&get_activity_info::Request::panel>("panel")
        .field<&get_activity_info::Request::channel>("channel")
        .field<&get_activity_info::Request::playername>("playername");
    get_activity_info_response
        .field<&get_activity_info::Answer::result>("result");
    get_activity_drop_request
        .field<&get_activity_drop::Request::panel>("panel");
    get_activity_drop_response
        .field<&get_activity_drop::Answer::result>("result")
        .field<&get_activity_drop::Answer::items>("items", binding<server_item>());
    get_gameshare_times_response
        .field<&get_gameshare_times::Answer::result>("result")
        .field<&get_gameshare_times::Answer::time>("time");
    use_certificate_code_request
        .field<&use_certificate_code::Request::code>("code");
    use_certificate_code_response
        .field<&use_certificate_code::Answer::result>("result");
    set_nickname_request
        .field<&set_nickname::Request::nickname>("nickname");
    set_nickname_response
        .field<&set_nickname::Answer::result>("result");
    chat_request
        .field<&chat::Request::msg>("msg")
        .field<&chat::Request::name>("name");
    chat_response
        .field<&chat::Answer::result>("result");
    push_heartbeat_response
        .field<&push::heartbeat::Answer::msg>("msg")
        .field<&push::heartbeat::Answer::power>("power")
        .field<&push::heartbeat::Answer::platform>("platform");
    push_chatting_request
        .field<&push::chatting::Request::name>("name")
        .field<&push::chatting::Request::msg>("msg")
        .field<&push::chatting::Request::time>("time");
    push_alert_main_request
        .field<&push::alert_main::Request::system>("system");
    push_offline_alert_request
        .field<&push::offline_alert::Request::msg>("msg");
    push_logout_order_request
        .field<&push::logout_order::Request::order>("order");
    if (!straight) return;
    itemids_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    sub_attrs_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Integer, false},
    });
    component_attr_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, false},
        {3, FieldKind::Boolean, false},
    });
    server_item_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, true},
    });
    formation_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    levelmode_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    levelmode_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, false},
        {1, FieldKind::Record, false},
        {2, FieldKind::Record, false},
        {3, FieldKind::Record, false},
        {4, FieldKind::Record, false},
    });
    element_values_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
    });
    element_lists_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, true},
        {1, FieldKind::Integer, true},
        {2, FieldKind::Integer, true},
        {3, FieldKind::Integer, true},
        {4, FieldKind::Integer, true},
    });
    soul_component_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, false},
    });
    soul_info_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Boolean, false},
        {2, FieldKind::Record, false},
        {3, FieldKind::Record, false},
        {4, FieldKind::Record, false},
        {5, FieldKind::Text, false},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Integer, false},
        {8, FieldKind::Record, true},
    });
    player_basic_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Text, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Integer, false},
        {8, FieldKind::Integer, false},
        {9, FieldKind::Integer, false},
        {10, FieldKind::Record, true},
        {11, FieldKind::Text, false},
        {12, FieldKind::Integer, false},
        {13, FieldKind::Integer, false},
        {14, FieldKind::Integer, false},
        {15, FieldKind::Integer, false},
        {16, FieldKind::Integer, false},
        {17, FieldKind::Integer, false},
    });
    core_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Boolean, false},
        {3, FieldKind::Integer, false},
    });
    gift_limit_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    helpgirl_info_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Text, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
    });
    notice_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Text, false},
        {3, FieldKind::Text, false},
    });
    class_condition_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    stage_progress_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
    });
    core_slot_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    core_locked_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    core_material_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    assist_growth_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    drop_item_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    assist_job_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, true},
    });
    drop_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    strengthened_component_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    smelt_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    smelt_award_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    adventure_mode_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    twist_status_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Boolean, false},
    });
    drop_record_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    shop_good_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Integer, false},
    });
    market_good_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Boolean, false},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Integer, false},
    });
    recharge_status_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    lab_room_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    lab_material_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    compound_info_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
    });
    arena_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Text, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Record, false},
        {7, FieldKind::Record, true},
    });
    arena_basic_model_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    arena_record_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Text, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Record, false},
        {8, FieldKind::Record, true},
    });
    rank_row_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    mail_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
        {3, FieldKind::Text, false},
        {4, FieldKind::Text, false},
        {5, FieldKind::Text, false},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Integer, false},
        {8, FieldKind::Record, true},
        {9, FieldKind::Text, false},
    });
    task_entry_binding.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    handshake_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
    });
    handshake_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    get_player_basic_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_player_basic_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    get_player_core_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_player_soul_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_favor_gift_limit_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_player_items_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_player_helpgirl_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_player_levelmode_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    get_guide_step_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    get_server_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    check_system_alert_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, true},
    });
    change_soul_wear_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    change_soul_wear_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    change_soul_config_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Integer, false},
    });
    change_soul_config_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    set_battlearray_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, true},
    });
    set_battlearray_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    set_guide_step_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    pass_level_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    pass_level_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, true},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
    });
    pass_boss_level_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Text, false},
    });
    pass_boss_level_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, true},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Record, false},
        {8, FieldKind::Integer, false},
        {9, FieldKind::Integer, false},
    });
    unlock_next_chapter_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    select_curmode_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_quick_pass_used_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    quick_pass_level_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Record, true},
        {7, FieldKind::Integer, false},
        {8, FieldKind::Integer, false},
        {9, FieldKind::Integer, false},
    });
    pass_offline_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Record, true},
        {6, FieldKind::Integer, false},
        {7, FieldKind::Integer, false},
        {8, FieldKind::Integer, false},
    });
    player_update_class_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, true},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Text, false},
    });
    get_class_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Integer, false},
    });
    register_zembra_player_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    register_zembra_player_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    login_zembra_player_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    login_zembra_player_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
    });
    verify_smscode_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
        {3, FieldKind::Text, false},
        {4, FieldKind::Text, false},
    });
    verify_smscode_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    create_new_player_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    create_new_player_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    player_login_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    player_login_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Text, false},
    });
    guest_login_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    guest_login_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Text, false},
    });
    check_account_bind_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    check_account_bind_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    check_phone_number_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    check_phone_number_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_notice_id_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    unlock_core_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    unlock_core_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
        {2, FieldKind::Record, false},
    });
    strengthen_core_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    strengthen_core_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    upgrade_core_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Integer, false},
    });
    upgrade_core_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    compound_helpgirl_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    compound_helpgirl_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
        {2, FieldKind::Integer, false},
    });
    update_helpgirl_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    update_helpgirl_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    feed_assist_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    feed_assist_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    get_assist_adventure_list_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, true},
        {1, FieldKind::Integer, false},
    });
    refresh_assist_adventure_list_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Integer, false},
    });
    get_assist_adventure_refresh_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    start_assist_adventure_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, true},
    });
    start_assist_adventure_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_assist_adventure_awards_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_assist_adventure_awards_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, true},
        {3, FieldKind::Record, true},
    });
    quick_get_assist_adventure_awards_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    quick_get_assist_adventure_awards_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, true},
        {3, FieldKind::Record, true},
        {4, FieldKind::Integer, false},
    });
    set_sculpture_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    set_sculpture_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    strengthen_component_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Record, true},
    });
    strengthen_component_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    smelt_component_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, true},
    });
    smelt_component_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Record, true},
        {3, FieldKind::Record, true},
        {4, FieldKind::Integer, false},
    });
    set_component_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
    });
    set_component_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    detach_component_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    detach_component_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    check_uncomplete_form_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_adventure_status_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_adventure_status_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, true},
    });
    get_adventure_drop_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    get_adventure_drop_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, true},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Integer, false},
        {6, FieldKind::Integer, false},
    });
    pass_adventure_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Boolean, false},
    });
    pass_adventure_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, true},
        {4, FieldKind::Integer, false},
    });
    add_train_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    add_favor_degree_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    add_favor_degree_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    give_favor_gift_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    give_favor_gift_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    get_favor_event_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, true},
    });
    read_favor_event_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    read_favor_event_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_bag_content_status_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_bag_content_status_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    add_bag_content_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    add_bag_content_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    use_gift_bag_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    use_gift_bag_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
    });
    use_gift_bag_for_10_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    use_gift_bag_for_10_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
        {5, FieldKind::Integer, false},
    });
    use_gold_bag_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    use_gold_bag_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    use_gold_bag_for_10_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    use_gold_bag_for_10_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    use_strengthen_stone_bag_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    use_strengthen_stone_bag_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    use_strengthen_stone_bag_for_10_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    use_strengthen_stone_bag_for_10_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    lock_item_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    lock_item_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Boolean, false},
    });
    get_free_twist_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_twist_status_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    add_twistegg_items_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    add_twistegg_items_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
        {2, FieldKind::Record, false},
    });
    add_twistegg_items_for_ten_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    add_twistegg_items_for_ten_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Record, true},
    });
    buy_twist_ticket_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    buy_twist_ticket_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_shop_data_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_shop_data_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    shop_buy_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    shop_buy_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Record, false},
    });
    get_market_data_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_market_data_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    market_buy_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    market_buy_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
        {5, FieldKind::Record, false},
    });
    get_market_refresh_time_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_market_refresh_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    refresh_market_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    refresh_market_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_daily_midas_times_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    hand_of_midas_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Boolean, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
    });
    get_recharge_info_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_recharge_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_recharge_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Text, false},
        {4, FieldKind::Text, false},
    });
    get_recharge_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Integer, false},
    });
    get_account_info_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_account_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_lab_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
    });
    start_lab_levelup_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, true},
    });
    start_lab_levelup_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    check_lab_levelup_complete_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    check_lab_levelup_complete_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
    });
    quick_complete_lab_levelup_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    quick_complete_lab_levelup_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
        {5, FieldKind::Integer, false},
    });
    harvest_gold_lab_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_gold_lab_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    get_compound_lab_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
    });
    start_crystal_compound_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    start_crystal_compound_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    harvest_crystal_compound_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, false},
        {2, FieldKind::Integer, false},
    });
    quick_harvest_crystal_compound_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Record, false},
    });
    get_arena_battle_array_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_player_arena_data_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, false},
    });
    get_enemy_arena_data_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, true},
    });
    get_arena_daily_times_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Integer, false},
    });
    set_arena_battle_array_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, true},
    });
    set_arena_battle_array_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    start_fight_with_player_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    start_fight_with_player_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    fight_with_player_result_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Text, false},
    });
    fight_with_player_result_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
    });
    arena_clear_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    arena_buy_times_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_rank_data_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_rank_data_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Record, true},
    });
    get_player_rank_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    get_notice_info_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_notice_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
    });
    get_mail_data_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    read_mail_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    read_mail_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
        {5, FieldKind::Record, true},
    });
    get_tasks_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_tasks_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
        {2, FieldKind::Integer, true},
    });
    get_task_reward_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_task_reward_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, false},
        {3, FieldKind::Integer, false},
        {4, FieldKind::Record, true},
    });
    get_sign_time_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, true},
    });
    get_sign_awards_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
        {2, FieldKind::Integer, true},
    });
    get_sign_awards_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_activity_info_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
    });
    get_activity_info_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_activity_drop_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    get_activity_drop_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Record, true},
    });
    get_gameshare_times_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Integer, false},
    });
    use_certificate_code_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    use_certificate_code_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    set_nickname_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    set_nickname_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    chat_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
        {1, FieldKind::Text, false},
    });
    chat_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    push_heartbeat_response.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
    });
    push_chatting_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
        {1, FieldKind::Text, false},
        {2, FieldKind::Text, false},
    });
    push_alert_main_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
    push_offline_alert_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Text, false},
    });
    push_logout_order_request.straighten<readStraight, writeStraight>({
        {0, FieldKind::Integer, false},
    });
}

}  // namespace proto
