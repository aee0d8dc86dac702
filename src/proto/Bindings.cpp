// The bindings of every struct of Messages.h. Written by tools/gen_proto.py; do not edit.
// clang-format off

#include "proto/Catalogue.h"

namespace proto {

void Catalogue::bindAll() {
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
}

}  // namespace proto
